#!/usr/bin/python3
"""Types text through the IBus engine as an application's input context would,
without X: each character is a key press and release sent to the engine.

  ibus_client.py [--password] [--activate PROPERTY] [--keys KEYS] ENGINE < TEXT

Prints, as one JSON object: what was committed (plus the keys the engine let
pass, as an application would type them), how many times a lookup table
was shown, and the auxiliary texts the engine showed. --keys takes
space-separated key names (IBus keysyms such as "m a m a 1 space");
otherwise standard input is typed character by character. --activate
chooses an item of the engine's menu after the keys.
"""
import json
import sys

import gi

gi.require_version("IBus", "1.0")
from gi.repository import GLib, IBus  # noqa: E402


def main():
    args = sys.argv[1:]
    password = "--password" in args
    if password:
        args.remove("--password")
    keys = None
    activate = None
    if "--activate" in args:
        at = args.index("--activate")
        activate = args[at + 1]
        del args[at : at + 2]
    if "--keys" in args:
        at = args.index("--keys")
        keys = args[at + 1].split()
        del args[at : at + 2]
    engine = args[0]

    IBus.init()
    bus = IBus.Bus()
    if not bus.is_connected():
        sys.exit("no IBus daemon")
    context = bus.create_input_context("tivolen-test")
    context.set_capabilities(
        IBus.Capabilite.PREEDIT_TEXT
        | IBus.Capabilite.AUXILIARY_TEXT
        | IBus.Capabilite.LOOKUP_TABLE
        | IBus.Capabilite.FOCUS
        | IBus.Capabilite.PROPERTY
    )
    text = []
    tables = []
    messages = []

    def on_commit(_context, committed):
        text.append(committed.get_text())

    def on_table(_context, table, visible):
        if visible and table.get_number_of_candidates() > 0:
            tables.append(table.get_number_of_candidates())

    def on_forward(_context, keyval, _keycode, state):
        if state & IBus.ModifierType.RELEASE_MASK:
            return
        character = IBus.keyval_to_unicode(keyval)
        if character == "\r":
            text.append("\n")

    def on_auxiliary(_context, auxiliary, visible):
        if visible:
            messages.append(auxiliary.get_text())

    context.connect("update-auxiliary-text", on_auxiliary)
    context.connect("commit-text", on_commit)
    context.connect("update-lookup-table", on_table)
    context.connect("forward-key-event", on_forward)
    if password:
        context.set_content_type(IBus.InputPurpose.PASSWORD, 0)
    context.focus_in()
    context.set_engine(engine)

    def settle():
        main_context = GLib.MainContext.default()
        # The signals of a key come over the bus after its reply.
        for _ in range(3):
            while main_context.iteration(False):
                pass
            GLib.usleep(2000)

    settle()
    # The daemon starts the engine's process on demand: until it answers,
    # keys pass untouched. A letter it takes, then Escape, shows it is there.
    probe = IBus.keyval_from_name("a")
    for _ in range(300):
        if context.process_key_event(probe, 0, 0):
            context.process_key_event(probe, 0, IBus.ModifierType.RELEASE_MASK)
            context.process_key_event(IBus.Escape, 0, 0)
            break
        context.process_key_event(probe, 0, IBus.ModifierType.RELEASE_MASK)
        settle()
        GLib.usleep(50000)
    else:
        sys.exit("the engine did not answer")
    settle()
    del text[:]
    del tables[:]
    if keys is None:
        keyvals = []
        for character in sys.stdin.read().rstrip("\n"):
            keyvals.append(IBus.Return if character == "\n" else IBus.unicode_to_keyval(character))
    else:
        keyvals = [IBus.keyval_from_name(name) for name in keys]
    for keyval in keyvals:
        handled = context.process_key_event(keyval, 0, 0)
        context.process_key_event(keyval, 0, IBus.ModifierType.RELEASE_MASK)
        settle()
        if not handled:
            character = IBus.keyval_to_unicode(keyval)
            text.append("\n" if character == "\r" else character)
    if activate:
        context.property_activate(activate, IBus.PropState.UNCHECKED)
        settle()
    context.focus_out()
    settle()
    print(
        json.dumps(
            {"text": "".join(text), "tables": len(tables), "messages": messages},
            ensure_ascii=False,
        )
    )


if __name__ == "__main__":
    main()
