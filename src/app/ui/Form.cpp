/*
 * Runs a top-level window and passes its messages on to the controls registered with it. Add and
 * Remove keep the list that messages are looked up in, by window handle or by id, and active_
 * follows the focus among those controls. A DPI change goes through ApplyDpi, which renews the
 * font, then the controls, then the fit to their texts if one was asked for. Messages that no
 * control answers get the form's own treatment or DefaultHandling.
 */
#include "app/ui/Form.h"

#include <algorithm>

#include "app/ui/Application.h"
#include "app/ui/Button.h"
#include "app/ui/Control.h"
#include "app/ui/FitLayout.h"

namespace tivolen::ui {

Form::Form(FontStyle font) : fontStyle_(std::move(font)) { App().AddForm(this); }

Form::~Form() { App().RemoveForm(this); }

void Form::CreateForm(const wchar_t* className, const wchar_t* caption, DWORD style, DWORD exStyle,
                      HWND owner) {
  // There is no window to ask yet, so the primary monitor's DPI is the first guess, corrected
  // below once the window exists.
  dpi_ = PrimaryMonitorDpi();
  font_ = Font(fontStyle_, dpi_);
  Create(className, caption, style, exStyle, CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, owner);
  // The window may have landed on a monitor of another DPI.
  const UINT actual = WindowDpi(Handle());
  if (actual != dpi_) ApplyDpi(actual);
}

void Form::SetWindowBounds(int x, int y, int width, int height, UINT flags) {
  SetWindowPos(Handle(), nullptr, x, y, width, height, flags);
}

HBRUSH Form::BackgroundBrush() const { return GetSysColorBrush(backgroundColor_); }

int Form::Add(Control* control) {
  controls_.push_back(control);
  // Ids count up and Remove gives none back, so a later control does not inherit the id of a
  // removed one.
  return nextId_++;
}

void Form::Remove(Control* control) {
  controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
  // Otherwise the next ControlGotFocus would call Exited on a control that has left the form.
  if (active_ == control) active_ = nullptr;
}

Control* Form::Find(HWND control) const {
  for (Control* c : controls_) {
    if (c->Handle() == control) return c;
  }
  return nullptr;
}

Control* Form::FindById(WPARAM id) const {
  for (Control* c : controls_) {
    if (static_cast<WPARAM>(c->Id()) == id) return c;
  }
  return nullptr;
}

void Form::ControlGotFocus(Control* control) {
  // When the focus comes back to the same control, as after a switch to another application, it is
  // neither left nor entered again.
  if (control == active_) return;
  Control* previous = active_;
  active_ = control;
  if (previous) previous->Exited();
  control->Entered();
}

void Form::ApplyDpi(UINT dpi) {
  dpi_ = dpi;
  font_ = Font(fontStyle_, dpi_);
  // The controls come before the fit because TextNeed measures at each control's own DPI;
  // FormDpiChanged runs last and finds the final places.
  for (Control* c : controls_) c->ApplyDpi(dpi_);
  if (designClient_) FitToText();
  FormDpiChanged();
}

void Form::FitControlsToText(int designWidth, int designHeight) {
  // The design size is kept so that every later DPI change fits again from the design, not from an
  // already grown layout.
  designClient_ = SIZE{designWidth, designHeight};
  FitToText();
}

void Form::FitToText() {
  const auto toRect = [](const Bounds& b) { return Rect{b.left, b.top, b.width, b.height}; };
  std::vector<Control*> placed;
  std::vector<Rect> design;
  std::vector<Rect> places;
  std::vector<bool> holds;
  std::vector<SIZE> frames;  // outer size minus client size (an edit box's edge)
  for (Control* c : controls_) {
    // A control without a window cannot be measured or placed. The lists filled here share one
    // index, which is also the item number in the layout.
    if (!c->Handle()) continue;
    placed.push_back(c);
    design.push_back(toRect(c->DesignBounds()));
    places.push_back(toRect(Scale(c->DesignBounds(), dpi_)));
    holds.push_back(c->HoldsControls());
    RECT outer{}, client{};
    GetWindowRect(c->Handle(), &outer);
    GetClientRect(c->Handle(), &client);
    frames.push_back(
        {(outer.right - outer.left) - client.right, (outer.bottom - outer.top) - client.bottom});
  }
  // Groups are found from the unscaled bounds, since rounding could push a control a pixel outside
  // its group box.
  FitLayout layout(places, ContainingGroups(design, holds), Scale(designClient_->cx, dpi_),
                   Scale(designClient_->cy, dpi_), Scale(8, dpi_));
  const auto needs = [&](bool widths) {
    std::vector<int> out(placed.size(), 0);
    for (size_t i = 0; i < placed.size(); ++i) {
      // TextNeed works on the inner width, so the frame is taken off before and added after: a box
      // 100 wide with a frame of 4 is asked about 96, and a need of 120 becomes 124. A need of 0
      // stays 0, so a control without text asks for no growth. Places() is read anew on each call,
      // which gives the second pass the grown widths.
      const SIZE need = placed[i]->TextNeed(layout.Places()[i].width - frames[i].cx);
      const int n = widths ? need.cx : need.cy;
      if (n > 0) out[i] = n + (widths ? frames[i].cx : frames[i].cy);
    }
    return out;
  };
  layout.GrowWidths(needs(true));
  layout.GrowHeights(needs(false));  // wrapped text, at the widths found
  for (size_t i = 0; i < placed.size(); ++i) placed[i]->PlaceGrown(layout.Places()[i]);

  const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(Handle(), GWL_STYLE));
  const DWORD exStyle = static_cast<DWORD>(GetWindowLongPtrW(Handle(), GWL_EXSTYLE));
  const SIZE outer =
      OuterSizeForClient(layout.ClientWidth(), layout.ClientHeight(), style, exStyle, dpi_);
  RECT now{};
  GetWindowRect(Handle(), &now);
  // The window keeps its centre: one from 100 to 500 that must be 440 wide moves to 80 and ends at
  // 520.
  SetWindowBounds((now.left + now.right - outer.cx) / 2, (now.top + now.bottom - outer.cy) / 2,
                  outer.cx, outer.cy);
}

LRESULT Form::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      // Menus and accelerators send no control handle; their commands are answered with 0 and go
      // no further.
      if (lParam) {
        if (Control* c = Find(reinterpret_cast<HWND>(lParam))) c->Command(HIWORD(wParam));
      }
      return 0;
    case DM_GETDEFID:
      // The dialog manager asks this when focus moves and on Enter: the
      // focused push button is the default one, as in a dialog. Without the
      // answer Wine takes the heavier frame away again and Enter does nothing.
      if (auto* button = dynamic_cast<Button*>(active_)) {
        return MAKELRESULT(button->Id(), DC_HASDEFID);
      }
      return 0;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (Control* c = Find(header->hwndFrom)) {
        bool handled = false;
        const LRESULT result = c->Notify(*header, handled);
        if (handled) return result;
      }
      break;
    }
    case WM_DRAWITEM:
      if (Control* c = FindById(wParam)) {
        if (c->DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam))) return TRUE;
      }
      break;
    case WM_MEASUREITEM:
      // Looked up by id, which is what wParam carries; the request comes while the control's
      // window is still being created.
      if (Control* c = FindById(wParam)) {
        c->MeasureItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
        return TRUE;
      }
      break;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
      if (Control* c = Find(reinterpret_cast<HWND>(lParam))) {
        if (HBRUSH brush = c->Colors(reinterpret_cast<HDC>(wParam))) {
          return reinterpret_cast<LRESULT>(brush);
        }
      }
      // Edit and list boxes without a brush of their own go on to the default handling instead.
      if (message == WM_CTLCOLORSTATIC || message == WM_CTLCOLORBTN) {
        // The brush fills the control, but text is drawn on the background colour, so both have to
        // match.
        SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(backgroundColor_));
        return reinterpret_cast<LRESULT>(BackgroundBrush());
      }
      break;
    case WM_ERASEBKGND: {
      RECT r;
      GetClientRect(Handle(), &r);
      FillRect(reinterpret_cast<HDC>(wParam), &r, BackgroundBrush());
      return TRUE;
    }
    case WM_ACTIVATE:
      // A plain window does not keep its focused control over a switch to
      // another application; a dialog does, and so do our forms.
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus && IsChild(Handle(), focus)) focusWhenDeactivated_ = focus;
      } else if (!HIWORD(wParam)) {
        HWND target = focusWhenDeactivated_;
        // The remembered window may have been destroyed since, or its handle reused elsewhere.
        // Next in line are the last active control and then the first tab stop.
        if (!target || !IsWindow(target) || !IsChild(Handle(), target)) {
          target = active_ ? active_->Handle() : GetNextDlgTabItem(Handle(), nullptr, FALSE);
        }
        if (target) SetFocus(target);
        // The system's default handling would now put the focus on the form itself, taking it from
        // the control.
        return 0;
      }
      break;
    case WM_DESTROY:
      // The system destroys the children with the form.
      for (Control* c : controls_) c->ForgetHandle();
      break;
    case WM_DPICHANGED: {
      const RECT* r = reinterpret_cast<const RECT*>(lParam);
      // The form first takes the rectangle the system suggests for the new monitor; a fit inside
      // ApplyDpi then resizes it around that centre.
      SetWindowPos(Handle(), nullptr, r->left, r->top, r->right - r->left, r->bottom - r->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      ApplyDpi(LOWORD(wParam));
      return 0;
    }
    default:
      break;
  }
  return DefaultHandling(message, wParam, lParam);
}

}  // namespace tivolen::ui
