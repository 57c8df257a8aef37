#!/usr/bin/env python3
"""Fails when the committed translation is out of step with the sources.

check_translation.py LUPDATE SOURCE_ROOT TS FOLDER... [-- LUPDATE_OPTION...]

lupdate reads the folders into a new translation file; every text it finds must be in TS, and TS may hold no
text the sources no longer have. Every entry of TS must be finished, every plural form given, and a translation
must carry the same %1.. and %n arguments as its source.
"""
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET


def source_text(element):
    # lupdate writes a carriage return inside a text as <byte value="xd"/>.
    return (element.text or '') + ''.join('\r' + (child.tail or '') for child in element)


def messages(path):
    found = {}
    for context in ET.parse(path).getroot().iter('context'):
        name = context.findtext('name') or ''
        for message in context.iter('message'):
            key = (name, source_text(message.find('source')), message.get('numerus') == 'yes')
            found[key] = message.find('translation')
    return found


def arguments(text):
    return sorted(set(re.findall(r'%(?:\d+|n)', text)))


def main():
    args = sys.argv[1:]
    options = []
    if '--' in args:
        options = args[args.index('--') + 1:]
        args = args[:args.index('--')]
    lupdate, root, committed, folders = args[0], args[1], args[2], args[3:]
    with tempfile.TemporaryDirectory() as scratch:
        fresh_path = os.path.join(scratch, 'fresh.ts')
        run = subprocess.run([lupdate, *options, *folders, '-ts', fresh_path], cwd=root, capture_output=True, text=True)
        if run.returncode != 0:
            print(run.stdout, run.stderr)
            return 1
        fresh = messages(fresh_path)
    kept = messages(committed)
    faults = []
    for key in sorted(set(fresh) - set(kept)):
        faults.append('missing from the translation: [%s] %r' % (key[0], key[1]))
    for key in sorted(set(kept) - set(fresh)):
        faults.append('no longer in the sources: [%s] %r' % (key[0], key[1]))
    for key, translation in sorted(kept.items()):
        context, source, numerus = key
        state = translation.get('type')
        if state in ('unfinished', 'vanished', 'obsolete'):
            faults.append('%s: [%s] %r' % (state, context, source))
            continue
        forms = [source_text(form) for form in translation.iter('numerusform')] if numerus else [source_text(translation)]
        if not forms or any(not form.strip() for form in forms):
            faults.append('empty translation: [%s] %r' % (context, source))
        for form in forms:
            if arguments(form) != arguments(source):
                faults.append('arguments %s in %r, %s in its source [%s] %r'
                              % (arguments(form), form, arguments(source), context, source))
    for fault in faults:
        print(fault)
    print('%d texts in the sources, %d in the translation, %d faults' % (len(fresh), len(kept), len(faults)))
    print('To bring the translation up to date: cmake --build <build folder> --target update_translation, '
          'then translate the new entries of translations/plodvex_en.ts (Qt Linguist, or by hand).')
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
