#!/usr/bin/env python3
"""Writes the introspection code of the property-bound controls from their table file.

    tools/gen_property_tables.py                 regenerate the committed files
    tools/gen_property_tables.py --check         exit 1 (and name the files) when the
                                                 committed files differ from the table
    tools/gen_property_tables.py --output DIR    write into DIR instead

The table format is described at the top of tools/PropertyControls.tables. The output is
committed (RenderingBase/ZELRbaDlgComponent.m/LocalGenerated) so that a build needs no
Python; the test suite runs --check so that the files never drift from the table.
"""

import argparse
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TABLE = os.path.join("tools", "PropertyControls.tables")
OUTPUT = os.path.join("RenderingBase", "ZELRbaDlgComponent.m", "LocalGenerated")
GENERATOR = "tools/gen_property_tables.py"

PLAIN_TYPES = {"double": "ZELBoxingOfdouble", "ZELMathPoint2D": "ZELBoxingOfZELMathPoint2D"}


class TableError(Exception):
    pass


class Property:
    def __init__(self, group, name, type_name, read_only, getter, setter, adds_reference, line):
        self.group = group
        self.name = name
        self.type = type_name
        self.read_only = read_only
        self.getter = getter
        self.setter = setter
        self.adds_reference = adds_reference
        self.line = line

    @property
    def is_interface(self):
        return self.group == "boxed" and self.type not in PLAIN_TYPES


class Handler:
    def __init__(self, name, method):
        self.name = name
        self.method = method


class ControlClass:
    def __init__(self, name, base, line):
        self.name = name
        self.base = base
        self.line = line
        self.properties = []
        self.handlers = []

    def group(self, group):
        return [p for p in self.properties if p.group == group]


def parse(text, origin):
    classes = []
    current = None
    for number, raw in enumerate(text.splitlines(), 1):
        words = raw.split("#", 1)[0].split()
        if not words:
            continue
        where = "%s:%d" % (origin, number)
        keyword, args = words[0], words[1:]
        if keyword == "class":
            if current:
                raise TableError("%s: class %s is not ended" % (where, current.name))
            if len(args) != 3 or args[1] != ":":
                raise TableError("%s: expected 'class <Class> : <Base>'" % where)
            current = ControlClass(args[0], args[2], number)
            continue
        if not current:
            raise TableError("%s: '%s' outside a class" % (where, keyword))
        if keyword == "end":
            if args:
                raise TableError("%s: 'end' takes nothing" % where)
            classes.append(current)
            current = None
        elif keyword == "boxed":
            adds = bool(args) and args[-1] == "adds-reference"
            if adds:
                args = args[:-1]
            if len(args) not in (4, 5) or args[2] not in ("ro", "rw"):
                raise TableError("%s: expected 'boxed <Name> <Type> <ro|rw> <Getter> [<Setter>] [adds-reference]'" % where)
            prop = Property("boxed", args[0], args[1], args[2] == "ro", args[3], args[4] if len(args) == 5 else None,
                            adds, number)
            if adds and not prop.is_interface:
                raise TableError("%s: only an interface getter adds a reference" % where)
            current.properties.append(prop)
        elif keyword in ("int", "text"):
            if len(args) not in (3, 4) or args[1] not in ("ro", "rw"):
                raise TableError("%s: expected '%s <Name> <ro|rw> <Getter> [<Setter>]'" % (where, keyword))
            if keyword == "text" and (args[1] != "ro" or len(args) != 3):
                raise TableError("%s: text properties are read-only" % where)
            current.properties.append(Property(keyword, args[0], "int" if keyword == "int" else "ZELUnicodeString",
                                               args[1] == "ro", args[2], args[3] if len(args) == 4 else None, False,
                                               number))
        elif keyword == "handler":
            if len(args) != 2:
                raise TableError("%s: expected 'handler <Name> <Method>'" % where)
            current.handlers.append(Handler(args[0], args[1]))
        else:
            raise TableError("%s: unknown line '%s'" % (where, keyword))
    if current:
        raise TableError("%s: class %s is not ended" % (origin, current.name))
    for c in classes:
        names = set()
        for p in c.properties:
            if p.name in names:
                raise TableError("%s:%d: %s has two properties named %s" % (origin, p.line, c.name, p.name))
            names.add(p.name)
            if p.read_only and p.setter:
                raise TableError("%s:%d: read-only %s has a setter" % (origin, p.line, p.name))
            if not p.read_only and not p.setter:
                raise TableError("%s:%d: read-write %s has no setter" % (origin, p.line, p.name))
    return classes


def banner(comment):
    return ("// Generated by %s from %s: do not edit; change the table and run the generator.\n"
            "// %s\n" % (GENERATOR, TABLE.replace(os.sep, "/"), comment))


def header(c):
    ns = c.name + "Introspection"
    return (banner("The property tables of %s, for its meta-class builder." % c.name) + """#pragma once
#include "ZELSYPPropertyRecord.h"

class ZELBaseUnknown;

namespace %(ns)s {

// The records the builder factory gives, in table order; null when a group is empty.
const ZELSYPPropertyRecord* GetBoxedRecords(int& count);
const ZELSYPPropertyRecord_int* GetIntRecords(int& count);
const ZELSYPPropertyRecord_ZELUnicodeString* GetTextRecords(int& count);
const ZELSYPEventHandlerRecord* GetEventHandlerRecords(int& count);

// A new %(cls)s (one reference, the caller's), or null when it cannot be allocated.
ZELBaseUnknown* CreateInstance();

} // namespace %(ns)s
""" % {"ns": ns, "cls": c.name})


def boxed_adapters(p):
    out = []
    if p.is_interface:
        if p.adds_reference:
            out.append("// %s adds a reference, which the handle adopts.\n" % p.getter)
            out.append("ZELBaseUnknown_var Get_%s(ZELBaseUnknown* o) { return ZELBaseUnknown_var::Adopt(As(o)->%s()); }\n"
                       % (p.name, p.getter))
        else:
            out.append("// %s lends its pointer: the handle takes a reference of its own.\n" % p.getter)
            out.append("ZELBaseUnknown_var Get_%s(ZELBaseUnknown* o) { return ZELBaseUnknown_var(As(o)->%s()); }\n"
                       % (p.name, p.getter))
        if p.setter:
            out.append("""void Set_%(n)s(ZELBaseUnknown* o, const ZELBaseUnknown_var& v)
{
    if (!v) {
        As(o)->%(s)s(nullptr);
        return;
    }
    // Looked up once found; an object of another kind (or no such interface) changes nothing.
    static const ZELMetaClass* kind = nullptr;
    if (!kind)
        kind = QueryMetaObject("%(t)s");
    const ZELMetaClass* meta = v->GetMetaObject();
    if (!kind || !meta || !meta->IsAKindOf(kind))
        return;
    As(o)->%(s)s(static_cast<%(t)s*>(v.get()));
}
""" % {"n": p.name, "s": p.setter, "t": p.type})
        return "".join(out)
    box = PLAIN_TYPES[p.type]
    out.append("ZELBaseUnknown_var Get_%s(ZELBaseUnknown* o) { return %s::Box(As(o)->%s()); }\n" % (p.name, box, p.getter))
    if p.setter:
        out.append("""void Set_%(n)s(ZELBaseUnknown* o, const ZELBaseUnknown_var& v)
{
    %(t)s value{};
    if (%(b)s::Unbox(v, value) != 0)
        return;
    As(o)->%(s)s(value);
}
""" % {"n": p.name, "t": p.type, "b": box, "s": p.setter})
    return "".join(out)


def int_adapters(p):
    out = "int Get_%s(ZELBaseUnknown* o) { return As(o)->%s(); }\n" % (p.name, p.getter)
    if p.setter:
        out += "void Set_%s(ZELBaseUnknown* o, const int& v) { As(o)->%s(v); }\n" % (p.name, p.setter)
    return out


def text_adapters(p):
    return "ZELUnicodeString Get_%s(ZELBaseUnknown* o) { return As(o)->%s(); }\n" % (p.name, p.getter)


def record(p):
    value_flag = 0 if p.is_interface else 1
    setter = "&Set_%s" % p.name if p.setter else "nullptr"
    return '    {"%s", "", "%s", %d, "", %d, &Get_%s, %s, nullptr},\n' % (
        p.name, p.type, 1 if p.read_only else 0, value_flag, p.name, setter)


def records_function(c, group, record_type, function):
    props = c.group(group)
    if not props:
        return """const %(r)s* %(f)s(int& count)
{
    count = 0;
    return nullptr;
}
""" % {"r": record_type, "f": function}
    return """const %(r)s* %(f)s(int& count)
{
    static const %(r)s records[] = {
%(rows)s    };
    count = static_cast<int>(sizeof(records) / sizeof(records[0]));
    return records;
}
""" % {"r": record_type, "f": function, "rows": "".join("    " + record(p) for p in props)}


def source(c):
    ns = c.name + "Introspection"
    interfaces = sorted({p.type for p in c.properties if p.is_interface})
    includes = ["ZELBoxing.h", "ZELMetaClass.h", "ZELRbaDlgComponentExports.h", c.name + ".h",
                "ZELSYPEventArgs.h", "ZELSYPMetaClassBuilder.h", "ZELSYPMethodEventHandler.h"]
    includes += [t + ".h" for t in interfaces]
    out = [banner("The adapters, records and factories of %s." % c.name)]
    out.append('#include "%s.h"\n\n' % ns)
    out.extend('#include "%s"\n' % i for i in sorted(set(includes)))
    out.append("\n#include <new>\n\nnamespace {\n\nusing Self = %s;\n\n" % c.name)
    out.append("// The property layer calls the adapters only with objects of this class.\n")
    out.append("Self* As(ZELBaseUnknown* object) { return static_cast<Self*>(object); }\n\n")
    if c.group("boxed"):
        out.append("// ---- Boxed group ----\n\n")
        out.extend(boxed_adapters(p) for p in c.group("boxed"))
        out.append("\n")
    if c.group("int"):
        out.append("// ---- Integer group ----\n\n")
        out.extend(int_adapters(p) for p in c.group("int"))
        out.append("\n")
    if c.group("text"):
        out.append("// ---- Text group ----\n\n")
        out.extend(text_adapters(p) for p in c.group("text"))
        out.append("\n")
    if c.handlers:
        out.append("// ---- Event handlers ----\n\n")
        for h in c.handlers:
            out.append("""// A handler bound to `o` by a weak reference: it calls nothing once the control is gone.
ZELSYPEventHandler* Make_%(n)s(ZELBaseUnknown* o)
{
    return ZELSYPMethodEventHandler<Self>::Create(o, &Self::%(m)s);
}
""" % {"n": h.name, "m": h.method})
        out.append("\n")
    out.append("} // namespace\n\nnamespace %s {\n\n" % ns)
    out.append(records_function(c, "boxed", "ZELSYPPropertyRecord", "GetBoxedRecords") + "\n")
    out.append(records_function(c, "int", "ZELSYPPropertyRecord_int", "GetIntRecords") + "\n")
    out.append(records_function(c, "text", "ZELSYPPropertyRecord_ZELUnicodeString", "GetTextRecords") + "\n")
    if c.handlers:
        rows = "".join('        {"%s", ZELMetaObjectOf<ZELSYPEventArgs>(), &Make_%s},\n' % (h.name, h.name)
                       for h in c.handlers)
        out.append("""const ZELSYPEventHandlerRecord* GetEventHandlerRecords(int& count)
{
    static const ZELSYPEventHandlerRecord records[] = {
%s    };
    count = static_cast<int>(sizeof(records) / sizeof(records[0]));
    return records;
}
""" % rows)
    else:
        out.append("""const ZELSYPEventHandlerRecord* GetEventHandlerRecords(int& count)
{
    count = 0;
    return nullptr;
}
""")
    out.append("""
ZELBaseUnknown* CreateInstance()
{
    return new (std::nothrow) Self;
}

} // namespace %(ns)s

extern "C" ZELSYPMetaClassBuilder* fctCreate%(cls)sSYPMetaClassBuilder()
{
    using namespace %(ns)s;
    auto* builder = new (std::nothrow) ZELSYPMetaClassBuilder;
    if (!builder)
        return nullptr;
    // The class registers its meta-class first, with its object size and its base's
    // meta-object; the builder then attaches the table to that same meta-object.
    Self::MetaObject();
    builder->SetClassName("%(cls)s");
    builder->SetLateType("");
    builder->SetFramework("");
    int count = 0;
    const ZELSYPPropertyRecord* boxed = GetBoxedRecords(count);
    builder->SetProperties(count, boxed);
    const ZELSYPPropertyRecord_int* integers = GetIntRecords(count);
    builder->SetProperties_int(count, integers);
    const ZELSYPPropertyRecord_ZELUnicodeString* texts = GetTextRecords(count);
    builder->SetProperties_ZELUnicodeString(count, texts);
""" % {"ns": ns, "cls": c.name})
    if c.handlers:
        out.append("""    const ZELSYPEventHandlerRecord* handlers = GetEventHandlerRecords(count);
    builder->SetEventHandlers(count, handlers);
""")
    out.append("""    builder->CreateMetaClass(&CreateInstance, "%s");
    return builder;
}
""" % c.base)
    return "".join(out)


def registration(classes):
    ordered = sorted(classes, key=lambda c: c.name)
    rows = "".join("    ZELFillDictionary(\"%sSYPMetaClassBuilder\", &fctCreate%sSYPMetaClassBuilder);\n" % (c.name, c.name)
                   for c in ordered)
    return (banner("The library's entries in the class dictionary, and its marker.") + """#include "ZELClassDictionary.h"
#include "ZELRbaDlgComponentExports.h"

namespace {

// Entered when the library is loaded, before any other code of it runs, so that the
// widget framework can build the meta-classes by class name.
[[maybe_unused]] const bool kRegistered = [] {
%s    return true;
}();

} // namespace

extern "C" int MERIDOT_OPX2_INTERNAL_ZELRbaDlgComponent()
{
    return 1;
}
""" % rows)


def outputs(classes):
    files = {}
    for c in classes:
        files[c.name + "Introspection.h"] = header(c)
        files[c.name + "Introspection.cpp"] = source(c)
    files["ZELRbaDlgComponentRegistration.cpp"] = registration(classes)
    return files


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--table", default=os.path.join(ROOT, TABLE))
    parser.add_argument("--output", default=os.path.join(ROOT, OUTPUT))
    parser.add_argument("--check", action="store_true", help="compare instead of writing")
    args = parser.parse_args()

    with open(args.table, encoding="utf-8") as f:
        text = f.read()
    try:
        classes = parse(text, os.path.relpath(args.table, ROOT))
    except TableError as e:
        print("gen_property_tables: %s" % e, file=sys.stderr)
        return 2

    stale = []
    for name, content in outputs(classes).items():
        path = os.path.join(args.output, name)
        current = None
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                current = f.read()
        if current == content:
            continue
        if args.check:
            stale.append(path)
            continue
        os.makedirs(args.output, exist_ok=True)
        # Written beside and renamed, so that an interrupted run leaves no half file.
        with open(path + ".tmp", "w", encoding="utf-8") as f:
            f.write(content)
        os.replace(path + ".tmp", path)
        print("gen_property_tables: wrote %s" % os.path.relpath(path, ROOT))
    if stale:
        for path in stale:
            print("gen_property_tables: %s differs from %s; run %s" % (path, TABLE, GENERATOR), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
