#!/usr/bin/python3
"""Reads the program's window through the accessibility bus, as a screen reader would.

    page_reader.py nodes <window title>           every node of the window as JSON lines:
                                                  {"role", "name", "text"}
    page_reader.py press <window title> <role> <name>
                                                  runs the first action of the first node with
                                                  that role and name; exits 1 when there is none
    page_reader.py press-start <window title> <role> <start>
                                                  the same for the first node whose name begins
                                                  with <start>
    page_reader.py focus <window title> <role> <name start>
                                                  gives the keyboard focus to the first node with
                                                  that role whose name starts so, in any case (a
                                                  field's name may carry its hint after it, and a
                                                  label its style's capitals); exits 1 when there
                                                  is none or it takes no focus
"""
import json
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402


def text_of(node):
    if "Text" not in node.get_interfaces():
        return ""
    return Atspi.Text.get_text(node, 0, Atspi.Text.get_character_count(node))


def walk(node):
    yield node
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield from walk(child)


def window(title):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        for j in range(app.get_child_count() if app else 0):
            frame = app.get_child_at_index(j)
            if frame is not None and frame.get_role() == Atspi.Role.FRAME and frame.get_name() == title:
                return frame
    return None


def main(argv):
    command, title = argv[1], argv[2]
    frame = window(title)
    if frame is None:
        return 1
    if command == "nodes":
        for node in walk(frame):
            try:
                row = {"role": node.get_role_name(), "name": node.get_name(), "text": text_of(node),
                       "description": node.get_description() or ""}
            except GLib.Error:
                continue
            print(json.dumps(row))
        return 0
    if command in ("press", "press-start"):
        role, name = argv[3], argv[4]
        for node in walk(frame):
            try:
                found = node.get_name() == name if command == "press" else node.get_name().startswith(name)
                if node.get_role_name() == role and found:
                    if "Action" not in node.get_interfaces():
                        return 1
                    return 0 if Atspi.Action.do_action(node, 0) else 1
            except GLib.Error:
                continue
        return 1
    if command == "focus":
        role, start = argv[3], argv[4]
        for node in walk(frame):
            try:
                if node.get_role_name() == role and node.get_name().casefold().startswith(start.casefold()):
                    if "Component" not in node.get_interfaces():
                        return 1
                    return 0 if Atspi.Component.grab_focus(node) else 1
            except GLib.Error:
                continue
        return 1
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
