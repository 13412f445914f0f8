#include "ibus/TivolenEngine.h"

#include <cstdint>
#include <set>
#include <string>

#include "engine/Utf8.h"
#include "engine/styles/WordStyles.h"
#include "ibus/KeySession.h"

namespace tivolen::ibus {

namespace {

// What a word taught is learned this long after it ended, unless a
// Backspace takes its pick back first; the memory writes it a little later.
constexpr guint SettleMilliseconds = 1000;

struct EngineState {
  explicit EngineState(EngineShared& s) : shared(s), session(styles) {
    styles.everyday.SetDecoder(shared.Decoder());
    styles.everyday.SetMemory(shared.Memory());
  }

  EngineShared& shared;
  TypingStyles styles;
  KeySession session;
  IBusLookupTable* table = nullptr;
  IBusPropList* properties = nullptr;
  guint settleTimer = 0;
  std::uint64_t changesWritten = 0;
  bool problemsShown = false;
  bool problemsHidden = false;
};

struct TivolenEngine {
  IBusEngine parent;
  EngineState* state;
};

struct TivolenEngineClass {
  IBusEngineClass parent;
  EngineShared* shared;
  IBusEngineClass* parentClass;
  std::set<TivolenEngine*>* live;
};

TivolenEngineClass* ClassOf(IBusEngine* engine) {
  return reinterpret_cast<TivolenEngineClass*>(G_OBJECT_GET_CLASS(engine));
}

EngineState& StateOf(IBusEngine* engine) {
  return *reinterpret_cast<TivolenEngine*>(engine)->state;
}

IBusText* NewText(const Text& text) { return ibus_text_new_from_string(TextToUtf8(text).c_str()); }

IBusText* NewText(const std::string& utf8) { return ibus_text_new_from_string(utf8.c_str()); }

// Property keys; the labels are what the panel's menu shows.
constexpr const char* ExactKey = "spelling-exact";
constexpr const char* EverydayKey = "spelling-everyday";
constexpr const char* LearnKey = "learn";
constexpr const char* CompleteKey = "complete";
constexpr const char* ForgetKey = "forget";

IBusProperty* NewProperty(const char* key, IBusPropType type, const char* label, bool on) {
  return ibus_property_new(key, type, NewText(std::string(label)), nullptr, nullptr, TRUE, TRUE,
                           on ? PROP_STATE_CHECKED : PROP_STATE_UNCHECKED, nullptr);
}

void RegisterProperties(IBusEngine* engine) {
  EngineState& state = StateOf(engine);
  const EngineOptions& options = state.shared.Options();
  if (state.properties) g_object_unref(state.properties);
  state.properties = ibus_prop_list_new();
  g_object_ref_sink(state.properties);
  const bool everyday = options.spelling == Spelling::Everyday;
  ibus_prop_list_append(state.properties,
                        NewProperty(ExactKey, PROP_TYPE_RADIO, "Exact keys", !everyday));
  ibus_prop_list_append(state.properties,
                        NewProperty(EverydayKey, PROP_TYPE_RADIO, "Everyday", everyday));
  ibus_prop_list_append(state.properties, NewProperty(LearnKey, PROP_TYPE_TOGGLE,
                                                      "Learn from my picks", options.learn));
  ibus_prop_list_append(state.properties, NewProperty(CompleteKey, PROP_TYPE_TOGGLE,
                                                      "Complete words", options.complete));
  ibus_prop_list_append(state.properties,
                        NewProperty(ForgetKey, PROP_TYPE_NORMAL, "Forget what I taught", false));
  ibus_engine_register_properties(engine, state.properties);
}

void ShowProblems(IBusEngine* engine) {
  EngineState& state = StateOf(engine);
  const std::vector<std::string>& problems = state.shared.Problems();
  if (state.problemsShown || problems.empty()) return;
  std::string text = "Tivolen:";
  for (const std::string& problem : problems) text += " " + problem + ".";
  ibus_engine_update_auxiliary_text(engine, NewText(text), TRUE);
  state.problemsShown = true;
}

// The preedit and the list as the session has them.
void ShowWord(IBusEngine* engine) {
  EngineState& state = StateOf(engine);
  const Text& preedit = state.session.Preedit();
  IBusText* text = NewText(preedit);
  const guint length = ibus_text_get_length(text);
  ibus_text_append_attribute(text, IBUS_ATTR_TYPE_UNDERLINE, IBUS_ATTR_UNDERLINE_SINGLE, 0, length);
  // Focus lost or the caret moved: IBus commits the word as it stands.
  ibus_engine_update_preedit_text_with_mode(engine, text, length, !preedit.empty(),
                                            IBUS_ENGINE_PREEDIT_COMMIT);

  const std::vector<Text>& words = state.session.List();
  state.styles.candidatesShown = !words.empty();
  if (words.empty()) {
    ibus_engine_hide_lookup_table(engine);
    return;
  }
  ibus_lookup_table_clear(state.table);
  for (const Text& word : words) ibus_lookup_table_append_candidate(state.table, NewText(word));
  ibus_engine_update_lookup_table(engine, state.table, TRUE);
}

gboolean SettleNow(gpointer data) {
  IBusEngine* engine = static_cast<IBusEngine*>(data);
  EngineState& state = StateOf(engine);
  state.settleTimer = 0;
  state.styles.everyday.Settle();
  const std::uint64_t changes = state.shared.Memory()->Changes();
  if (changes != state.changesWritten) {
    state.changesWritten = changes;
    state.shared.Writer().Changed();
  }
  return G_SOURCE_REMOVE;
}

void SettleSoon(IBusEngine* engine) {
  EngineState& state = StateOf(engine);
  if (state.settleTimer) g_source_remove(state.settleTimer);
  state.settleTimer = g_timeout_add(SettleMilliseconds, SettleNow, engine);
}

bool IsModifierKey(guint keyval) {
  return (keyval >= IBUS_KEY_Shift_L && keyval <= IBUS_KEY_Hyper_R) ||
         (keyval >= IBUS_KEY_ISO_Lock && keyval <= IBUS_KEY_ISO_Level5_Lock);
}

Key KeyOf(guint keyval, guint modifiers) {
  Key key;
  key.commandModifier = (modifiers & (IBUS_CONTROL_MASK | IBUS_MOD1_MASK | IBUS_MOD4_MASK |
                                      IBUS_SUPER_MASK | IBUS_HYPER_MASK | IBUS_META_MASK)) != 0;
  const gunichar c = ibus_keyval_to_unicode(keyval);
  key.character = c < 0x10000 ? static_cast<char16_t>(c) : 0;
  switch (keyval) {
    case IBUS_KEY_space:
      key.kind = Key::Kind::Space;
      return key;
    case IBUS_KEY_Return:
    case IBUS_KEY_KP_Enter:
    case IBUS_KEY_ISO_Enter:
      key.kind = Key::Kind::Enter;
      return key;
    case IBUS_KEY_BackSpace:
      key.kind = Key::Kind::Backspace;
      return key;
    case IBUS_KEY_Escape:
      key.kind = Key::Kind::Escape;
      return key;
    default:
      break;
  }
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
    key.kind = Key::Kind::Letter;
  } else if (c >= '0' && c <= '9') {
    key.kind = Key::Kind::Digit;
  } else if (key.character >= 0x20 && key.character != 0x7F) {
    key.kind = Key::Kind::Printable;
  }
  return key;
}

// Before each key: the options the panel's menu may have changed.
void TakeOptions(EngineState& state) {
  const EngineOptions& options = state.shared.Options();
  state.styles.spelling = options.spelling;
  state.styles.everyday.SetCompletions(options.complete);
}

gboolean ProcessKeyEvent(IBusEngine* engine, guint keyval, guint keycode, guint modifiers) {
  EngineState& state = StateOf(engine);
  if ((modifiers & IBUS_RELEASE_MASK) != 0 || IsModifierKey(keyval)) return FALSE;
  const Key key = KeyOf(keyval, modifiers);
  // Without code.txt or a model there is nothing to turn letters into.
  if (key.kind == Key::Kind::Letter && !state.shared.ExactReady() &&
      !(state.shared.Options().spelling == Spelling::Everyday && state.shared.Decoder())) {
    return FALSE;
  }
  // The message goes with the first key after it.
  if (state.problemsShown && !state.problemsHidden) {
    ibus_engine_hide_auxiliary_text(engine);
    state.problemsHidden = true;
  }
  TakeOptions(state);
  const bool wasInWord = !state.session.Preedit().empty();
  const KeyResult result = state.session.Press(key);
  if (!result.handled) {
    if (key.kind == Key::Kind::Backspace) SettleSoon(engine);
    return FALSE;
  }
  // The preedit goes before the commit that replaces it.
  ShowWord(engine);
  if (!result.commit.empty()) ibus_engine_commit_text(engine, NewText(result.commit));
  if (result.forward) ibus_engine_forward_key_event(engine, keyval, keycode, modifiers);
  if (wasInWord && state.session.Preedit().empty()) SettleSoon(engine);
  return TRUE;
}

// The word ends where it stands; IBus commits the preedit itself.
void EndWordHere(IBusEngine* engine) {
  EngineState& state = StateOf(engine);
  state.session.Flush();
  ibus_engine_hide_lookup_table(engine);
  SettleSoon(engine);
}

void FocusIn(IBusEngine* engine) {
  RegisterProperties(engine);
  ShowProblems(engine);
  ClassOf(engine)->parentClass->focus_in(engine);
}

void FocusOut(IBusEngine* engine) {
  EndWordHere(engine);
  ClassOf(engine)->parentClass->focus_out(engine);
}

void Reset(IBusEngine* engine) {
  EndWordHere(engine);
  ClassOf(engine)->parentClass->reset(engine);
}

void Disable(IBusEngine* engine) {
  EndWordHere(engine);
  ClassOf(engine)->parentClass->disable(engine);
}

void SetContentType(IBusEngine* engine, guint purpose, guint hints) {
  // Password and PIN fields: no list, and nothing learned.
  StateOf(engine).session.SetPasswordField(purpose == IBUS_INPUT_PURPOSE_PASSWORD ||
                                           purpose == IBUS_INPUT_PURPOSE_PIN);
  ClassOf(engine)->parentClass->set_content_type(engine, purpose, hints);
}

void CandidateClicked(IBusEngine* engine, guint index, guint button, guint modifiers) {
  if (index < 9) {
    const guint digit = IBUS_KEY_1 + index;
    ProcessKeyEvent(engine, digit, 0, 0);
  }
  ClassOf(engine)->parentClass->candidate_clicked(engine, index, button, modifiers);
}

void PropertyActivate(IBusEngine* engine, const gchar* name, guint propState) {
  EngineState& state = StateOf(engine);
  const std::string key = name;
  if (key == ForgetKey) {
    // The last word's lesson first, so that it cannot come back after.
    state.styles.everyday.Settle();
    state.shared.Writer().ForgetAll();
    return;
  }
  EngineOptions options = state.shared.Options();
  const bool on = propState == PROP_STATE_CHECKED;
  if (key == ExactKey && on) options.spelling = Spelling::Exact;
  if (key == EverydayKey && on) options.spelling = Spelling::Everyday;
  if (key == LearnKey) options.learn = on;
  if (key == CompleteKey) options.complete = on;
  state.shared.SetOptions(options);
  RegisterProperties(engine);
}

void Destroy(IBusObject* object) {
  IBusEngine* engine = IBUS_ENGINE(object);
  TivolenEngine* self = reinterpret_cast<TivolenEngine*>(object);
  TivolenEngineClass* klass = ClassOf(engine);
  if (self->state) {
    EngineState& state = *self->state;
    if (state.settleTimer) {
      g_source_remove(state.settleTimer);
      SettleNow(engine);
    }
    if (state.table) g_object_unref(state.table);
    if (state.properties) g_object_unref(state.properties);
    klass->live->erase(self);
    delete self->state;
    self->state = nullptr;
  }
  IBUS_OBJECT_CLASS(klass->parentClass)->destroy(object);
}

void ClassInit(gpointer gClass, gpointer data) {
  TivolenEngineClass* klass = static_cast<TivolenEngineClass*>(gClass);
  klass->shared = static_cast<EngineShared*>(data);
  klass->parentClass = static_cast<IBusEngineClass*>(g_type_class_peek_parent(gClass));
  klass->live = new std::set<TivolenEngine*>();  // lives as long as the type
  IBusEngineClass* engineClass = &klass->parent;
  engineClass->process_key_event = ProcessKeyEvent;
  engineClass->focus_in = FocusIn;
  engineClass->focus_out = FocusOut;
  engineClass->reset = Reset;
  engineClass->disable = Disable;
  engineClass->set_content_type = SetContentType;
  engineClass->candidate_clicked = CandidateClicked;
  engineClass->property_activate = PropertyActivate;
  IBUS_OBJECT_CLASS(gClass)->destroy = Destroy;
}

void InstanceInit(GTypeInstance* instance, gpointer gClass) {
  TivolenEngine* self = reinterpret_cast<TivolenEngine*>(instance);
  TivolenEngineClass* klass = static_cast<TivolenEngineClass*>(gClass);
  self->state = new EngineState(*klass->shared);
  self->state->changesWritten = klass->shared->Memory()->Changes();
  self->state->table = ibus_lookup_table_new(9, 0, TRUE, TRUE);
  g_object_ref_sink(self->state->table);
  for (guint i = 0; i < 9; ++i) {
    ibus_lookup_table_set_label(self->state->table, i, NewText(std::to_string(i + 1) + "."));
  }
  klass->live->insert(self);
}

}  // namespace

GType RegisterEngineType(EngineShared& shared) {
  const GTypeInfo info = {
      sizeof(TivolenEngineClass), nullptr, nullptr,      ClassInit, nullptr, &shared,
      sizeof(TivolenEngine),      0,       InstanceInit, nullptr};
  return g_type_register_static(IBUS_TYPE_ENGINE, "TivolenEngine", &info, GTypeFlags(0));
}

void SettleEngines(GType type) {
  auto* klass = static_cast<TivolenEngineClass*>(g_type_class_peek(type));
  if (!klass) return;
  for (TivolenEngine* engine : *klass->live) {
    IBusEngine* ibusEngine = &engine->parent;
    if (engine->state->settleTimer) {
      g_source_remove(engine->state->settleTimer);
      SettleNow(ibusEngine);
    } else {
      engine->state->styles.everyday.Settle();
      engine->state->shared.Writer().Changed();
    }
  }
}

}  // namespace tivolen::ibus
