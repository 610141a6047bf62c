# Opens an office file in a headless office of its own (its own profile and pipe name), hidden,
# read-only and with macros never run, and writes the code of every module of its Basic
# libraries, as the office imported the file's VBA project, to OUT/<library>.<module>.txt.
# Usage: /usr/bin/python3 office_modules.py FILE PROFILE_DIR PIPE_NAME OUT_DIR
import os
import subprocess
import sys
import time

import uno
from com.sun.star.beans import PropertyValue

path, profile, pipe, out = sys.argv[1:5]
url = "uno:pipe,name=%s;urp;StarOffice.ComponentContext" % pipe
office = subprocess.Popen(
    ["soffice", "-env:UserInstallation=file://" + profile, "--headless", "--invisible", "--nologo",
     "--norestore", "--nodefault", "--nolockcheck", "--accept=pipe,name=%s;urp;StarOffice.ComponentContext" % pipe],
    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def prop(name, value):
    p = PropertyValue()
    p.Name, p.Value = name, value
    return p


try:
    local = uno.getComponentContext()
    resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
    for _ in range(600):
        try:
            ctx = resolver.resolve(url)
            break
        except Exception:
            time.sleep(0.1)
    desktop = ctx.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", ctx)
    doc = desktop.loadComponentFromURL(uno.systemPathToFileUrl(os.path.abspath(path)), "_blank", 0,
                                       (prop("Hidden", True), prop("ReadOnly", True), prop("MacroExecutionMode", 0)))
    libraries = doc.BasicLibraries
    for library in libraries.getElementNames():
        libraries.loadLibrary(library)
        modules = libraries.getByName(library)
        for module in modules.getElementNames():
            with open(os.path.join(out, "%s.%s.txt" % (library, module)), "w", encoding="utf-8", newline="") as f:
                f.write(modules.getByName(module))
    doc.close(True)
    try:
        desktop.terminate()
    except Exception:
        pass  # the bridge goes down with the office
finally:
    try:
        office.wait(30)
    except subprocess.TimeoutExpired:
        office.kill()
