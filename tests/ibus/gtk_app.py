#!/usr/bin/python3
"""A GTK window with one text view, for typing into through IBus.

  gtk_app.py OUT

On SIGUSR1 it writes the preedit shown in the view to OUT.preedit, then its
text to OUT (each atomically, through a .new file). Run with
GTK_IM_MODULE=ibus.
"""
import os
import signal
import sys

import gi

gi.require_version("Gtk", "3.0")
from gi.repository import GLib, Gtk  # noqa: E402


def main():
    out = sys.argv[1]
    window = Gtk.Window(title="tivolen-ibus-test")
    window.set_default_size(380, 300)
    view = Gtk.TextView()
    window.add(view)
    preedit = [""]

    def on_preedit(_view, text):
        preedit[0] = text

    view.connect("preedit-changed", on_preedit)

    def dump():
        buffer = view.get_buffer()
        text = buffer.get_text(buffer.get_start_iter(), buffer.get_end_iter(), True)
        for name, content in ((out + ".preedit", preedit[0]), (out, text)):
            with open(name + ".new", "w", encoding="utf-8") as file:
                file.write(content)
            os.replace(name + ".new", name)
        return True

    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGUSR1, dump)
    window.connect("destroy", Gtk.main_quit)
    window.show_all()
    view.grab_focus()
    Gtk.main()


if __name__ == "__main__":
    main()
