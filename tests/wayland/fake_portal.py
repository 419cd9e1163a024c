#!/usr/bin/python3
"""A desktop portal that answers PickColor as the test tells it, on the session bus.

  fake_portal.py <log file>

Each PickColor call adds a line "PickColor <parent_window> <handle_token> <sender>" to the
log. A call is answered (Response on its request object) when the test calls Respond on
org.hueglass.test.FakePortal, or at once, before the call's reply, after a Preset. The
"ready" line in the log means the name is owned.
"""
import sys

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

PORTAL_NAME = "org.freedesktop.portal.Desktop"
PORTAL_PATH = "/org/freedesktop/portal/desktop"
CONTROL = "org.hueglass.test.FakePortal"


class Request(dbus.service.Object):
    def __init__(self, bus, path, log):
        super().__init__(bus, path)
        self.path = path
        self.log = log

    @dbus.service.signal("org.freedesktop.portal.Request", signature="ua{sv}")
    def Response(self, response, results):
        pass

    @dbus.service.method("org.freedesktop.portal.Request", in_signature="", out_signature="")
    def Close(self):
        self.log("Close " + self.path)
        self.remove_from_connection()

    def answer(self, code, r, g, b):
        results = {}
        if code == 0:
            results["color"] = dbus.Struct((r, g, b), signature="ddd", variant_level=1)
        self.Response(dbus.UInt32(code), dbus.Dictionary(results, signature="sv"))
        self.remove_from_connection()


class Portal(dbus.service.Object):
    def __init__(self, bus, log_path):
        super().__init__(bus, PORTAL_PATH)
        self.bus = bus
        self.log_path = log_path
        self.calls = 0
        self.pending = None
        self.preset = None

    def log(self, line):
        with open(self.log_path, "a") as f:
            f.write(line + "\n")

    @dbus.service.method("org.freedesktop.portal.Screenshot", in_signature="sa{sv}",
                         out_signature="o", sender_keyword="sender")
    def PickColor(self, parent_window, options, sender):
        self.calls += 1
        token = str(options.get("handle_token", "t%d" % self.calls))
        path = "%s/request/%s/%s" % (PORTAL_PATH, sender[1:].replace(".", "_"), token)
        self.log("PickColor %s %s %s" % (parent_window or "-", token, sender))
        request = Request(self.bus, path, self.log)
        if self.preset is not None:
            # Answered before the reply: a caller that listens only after the reply misses it.
            request.answer(*self.preset)
            self.preset = None
        else:
            self.pending = request
        return dbus.ObjectPath(path)

    @dbus.service.method(CONTROL, in_signature="uddd", out_signature="")
    def Respond(self, code, r, g, b):
        if self.pending is None:
            raise dbus.exceptions.DBusException("no request is waiting",
                                                name=CONTROL + ".NoRequest")
        request, self.pending = self.pending, None
        request.answer(code, r, g, b)

    @dbus.service.method(CONTROL, in_signature="uddd", out_signature="")
    def Preset(self, code, r, g, b):
        self.preset = (code, r, g, b)

    @dbus.service.method(CONTROL, in_signature="", out_signature="u")
    def Calls(self):
        return self.calls

    @dbus.service.method(CONTROL, in_signature="", out_signature="b")
    def Waiting(self):
        return self.pending is not None


def main():
    DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    portal = Portal(bus, sys.argv[1])
    name = dbus.service.BusName(PORTAL_NAME, bus, do_not_queue=True)
    portal.log("ready")
    loop = GLib.MainLoop()
    try:
        loop.run()
    finally:
        del name


if __name__ == "__main__":
    main()
