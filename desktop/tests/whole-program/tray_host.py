#!/usr/bin/python3
"""A desktop panel's tray, for the whole-program tests.

Owns org.kde.StatusNotifierWatcher on the session bus named by DBUS_SESSION_BUS_ADDRESS, takes the
items that register with it, and on request reads an item's properties and its menu over
com.canonical.dbusmenu and clicks a menu entry, as a panel does.

Speaks JSON lines. Requests on standard input: {"id": n, "op": ...} with the ops
  "items"                       -> {"items": [{"service": ..., "path": ...}, ...]}
  "properties", "item": i       -> {"properties": {name: value, ...}}  (i: index in "items")
  "menu", "item": i             -> {"menu": [{"id": n, "properties": {...}, "children": [...]}]}
  "click", "item": i, "label": t -> {"clicked": id}  (Event(id, "clicked", int32 0, time))
Each answer on standard output is {"id": n, ...} or {"id": n, "error": text}. Events on standard
output, without an id: {"event": "ready"} once the name is owned, {"event": "registered",
"service": ..., "path": ...} for each item.
"""

import json
import os
import sys
import time

from gi.repository import Gio, GLib

WATCHER = "org.kde.StatusNotifierWatcher"
ITEM = "org.kde.StatusNotifierItem"
MENU = "com.canonical.dbusmenu"
TIMEOUT_MS = 5000

WATCHER_XML = """
<node>
  <interface name="org.kde.StatusNotifierWatcher">
    <method name="RegisterStatusNotifierItem"><arg name="service" type="s" direction="in"/></method>
    <method name="RegisterStatusNotifierHost"><arg name="service" type="s" direction="in"/></method>
    <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
    <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
    <property name="ProtocolVersion" type="i" access="read"/>
    <signal name="StatusNotifierItemRegistered"><arg type="s"/></signal>
    <signal name="StatusNotifierItemUnregistered"><arg type="s"/></signal>
    <signal name="StatusNotifierHostRegistered"/>
  </interface>
</node>
"""

items = []  # {"service": unique bus name, "path": object path}


def send(message):
    sys.stdout.write(json.dumps(message) + "\n")
    sys.stdout.flush()


def plain(value):
    """A D-Bus value unpacked into JSON-able data."""
    if isinstance(value, GLib.Variant):
        value = value.unpack()
    if isinstance(value, dict):
        return {str(k): plain(v) for k, v in value.items()}
    if isinstance(value, (list, tuple)):
        return [plain(v) for v in value]
    if isinstance(value, bytes):
        return list(value)
    return value


def on_watcher_call(connection, sender, path, interface, method, params, invocation):
    if method == "RegisterStatusNotifierItem":
        (service,) = params.unpack()
        # An item names either its object path (on the caller's connection) or a bus name.
        if service.startswith("/"):
            item = {"service": sender, "path": service}
        else:
            item = {"service": service, "path": "/StatusNotifierItem"}
        if item not in items:
            items.append(item)
        invocation.return_value(None)
        connection.emit_signal(None, path, WATCHER, "StatusNotifierItemRegistered",
                               GLib.Variant("(s)", (item["service"] + item["path"],)))
        send({"event": "registered", **item})
    elif method == "RegisterStatusNotifierHost":
        invocation.return_value(None)
    else:
        invocation.return_dbus_error("org.freedesktop.DBus.Error.UnknownMethod", method)


def on_watcher_property(connection, sender, path, interface, name):
    if name == "RegisteredStatusNotifierItems":
        return GLib.Variant("as", [i["service"] + i["path"] for i in items])
    if name == "IsStatusNotifierHostRegistered":
        return GLib.Variant("b", True)
    if name == "ProtocolVersion":
        return GLib.Variant("i", 0)
    return None


def call(connection, item, path, interface, method, args, reply_type=None):
    return connection.call_sync(item["service"], path, interface, method, args,
                                GLib.VariantType(reply_type) if reply_type else None,
                                Gio.DBusCallFlags.NONE, TIMEOUT_MS, None)


def item_properties(connection, item):
    (values,) = call(connection, item, item["path"], "org.freedesktop.DBus.Properties", "GetAll",
                     GLib.Variant("(s)", (ITEM,)), "(a{sv})").unpack()
    return plain(values)


def menu_layout(connection, item):
    menu_path = item_properties(connection, item)["Menu"]
    revision, layout = call(connection, item, menu_path, MENU, "GetLayout",
                            GLib.Variant("(iias)", (0, -1, [])), "(u(ia{sv}av))").unpack()

    def node(entry):
        entry_id, properties, children = entry
        return {"id": entry_id, "properties": plain(properties), "children": [node(c) for c in children]}

    return menu_path, node(layout)["children"]


def click(connection, item, label):
    menu_path, entries = menu_layout(connection, item)
    found = [e for e in entries if e["properties"].get("label") == label]
    if len(found) != 1:
        raise LookupError(f"{len(found)} menu entries labelled {label!r}")
    entry_id = found[0]["id"]
    call(connection, item, menu_path, MENU, "Event",
         GLib.Variant("(isvu)", (entry_id, "clicked", GLib.Variant("i", 0), int(time.time()) & 0xFFFFFFFF)))
    return entry_id


def answer(connection, request):
    op = request.get("op")
    if op == "items":
        return {"items": items}
    item = items[request["item"]]
    if op == "properties":
        return {"properties": item_properties(connection, item)}
    if op == "menu":
        return {"menu": menu_layout(connection, item)[1]}
    if op == "click":
        return {"clicked": click(connection, item, request["label"])}
    raise ValueError(f"unknown op {op!r}")


def main():
    loop = GLib.MainLoop()
    address = Gio.dbus_address_get_for_bus_sync(Gio.BusType.SESSION, None)
    connection = Gio.DBusConnection.new_for_address_sync(
        address,
        Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
        None, None)
    node = Gio.DBusNodeInfo.new_for_xml(WATCHER_XML)
    connection.register_object("/StatusNotifierWatcher", node.interfaces[0], on_watcher_call,
                               on_watcher_property, None)
    Gio.bus_own_name_on_connection(connection, WATCHER, Gio.BusNameOwnerFlags.DO_NOT_QUEUE,
                                   lambda *_: send({"event": "ready"}),
                                   lambda *_: (send({"event": "lost"}), loop.quit()))

    pending = b""

    def on_input(channel, condition):
        nonlocal pending
        chunk = os.read(sys.stdin.fileno(), 65536)
        if not chunk:
            loop.quit()
            return False
        pending += chunk
        *lines, pending = pending.split(b"\n")
        for line in lines:
            request = json.loads(line)
            try:
                send({"id": request.get("id"), **answer(connection, request)})
            except Exception as error:  # every failure goes back to the caller
                send({"id": request.get("id"), "error": f"{type(error).__name__}: {error}"})
        return True

    GLib.io_add_watch(GLib.IOChannel.unix_new(sys.stdin.fileno()), GLib.PRIORITY_DEFAULT,
                      GLib.IOCondition.IN | GLib.IOCondition.HUP, on_input)
    loop.run()


if __name__ == "__main__":
    main()
