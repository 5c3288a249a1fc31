"""Prints the accessible role and name of every element of the running timer,
one "role|name" line each, as a screen reader sees them (AT-SPI)."""
import sys

import pyatspi


def walk(node):
    try:
        yield node.getRoleName(), node.name
        for child in node:
            yield from walk(child)
    except Exception:  # an element that went away while being read
        return


for app in pyatspi.Registry.getDesktop(0):
    if app is not None and app.name.lower() == "horavox":
        for role, name in walk(app):
            print(f"{role}|{name}")
        sys.exit(0)
sys.exit(1)
