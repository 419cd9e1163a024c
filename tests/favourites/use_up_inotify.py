#!/usr/bin/env python3
"""Holds every inotify instance, or every inotify watch, the user has left, until killed.

    use_up_inotify.py instances|watches <folder for its own files> <file to write "ready" to>

The limits are the user's (fs.inotify.max_user_instances, max_user_watches), so programs
this user starts afterwards find none left; the system's settings are left alone.
"""
import ctypes
import errno
import os
import resource
import signal
import sys

libc = ctypes.CDLL(None, use_errno=True)
IN_CLOEXEC = 0o2000000
IN_ATTRIB = 0x4


def new_instance():
    fd = libc.inotify_init1(IN_CLOEXEC)
    return fd, ctypes.get_errno()


def main():
    what, folder, ready = sys.argv[1], sys.argv[2], sys.argv[3]
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    resource.setrlimit(resource.RLIMIT_NOFILE, (hard, hard))
    held = []
    if what == "instances":
        while True:
            fd, err = new_instance()
            if fd < 0:
                break
            held.append(fd)
        if err != errno.EMFILE or len(held) >= hard - 16:
            sys.exit(f"stopped at {len(held)} instances: {os.strerror(err)}")
    else:
        # A watch is one per instance and inode: a few instances over many folders.
        dirs = []
        for i in range(4000):
            d = os.path.join(folder, str(i))
            os.makedirs(d, exist_ok=True)
            dirs.append(d.encode())
        err = 0
        while err != errno.ENOSPC:
            fd, err = new_instance()
            if fd < 0:
                sys.exit(f"no instance for the watches: {os.strerror(err)}")
            held.append(fd)
            for d in dirs:
                if libc.inotify_add_watch(fd, d, IN_ATTRIB) < 0:
                    err = ctypes.get_errno()
                    if err != errno.ENOSPC:
                        sys.exit(f"inotify_add_watch: {os.strerror(err)}")
                    break
        # Its last instance holds no watch it needs: the user keeps instances, not watches.
    with open(ready, "w") as f:
        f.write(f"{len(held)}\n")
    signal.pause()


main()
