#!/usr/bin/env python3
"""Fails when a source under src/ includes a file of a higher layer, unless
the include is one of the allowed upward includes.

The layer order and the allowed upward includes are the two tables of
docs/architecture.md between the "layer-check" markers; this script holds no
list of its own. Usage: check-layers.py [REPO_ROOT] [--doc ARCHITECTURE_MD]
"""
import os
import re
import sys

SOURCE_SUFFIXES = ('.h', '.hpp', '.cpp', '.cc', '.c', '.inl')
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
BEGIN, END = '<!-- layer-check:begin -->', '<!-- layer-check:end -->'


def glob_to_regex(pattern):
    """`**` matches across folders, `*` within one path segment."""
    out, i = '', 0
    while i < len(pattern):
        if pattern.startswith('**/', i):
            out += '(?:.*/)?'
            i += 3
        elif pattern.startswith('**', i):
            out += '.*'
            i += 2
        elif pattern[i] == '*':
            out += '[^/]*'
            i += 1
        else:
            out += re.escape(pattern[i])
            i += 1
    return re.compile(out + r'\Z')


def table_rows(lines):
    for line in lines:
        line = line.strip()
        if not line.startswith('|') or set(line) <= set('|-: '):
            continue
        yield [cell.strip() for cell in line.strip('|').split('|')]


def code(cell):
    """The text inside the backticks of a table cell (the cell without them)."""
    found = re.findall(r'`([^`]+)`', cell)
    return found if found else [cell]


def read_rules(doc_path):
    try:
        with open(doc_path, encoding='utf-8') as f:
            text = f.read()
    except OSError as error:
        sys.exit(f'{doc_path}: {error.strerror}')
    if BEGIN not in text or END not in text:
        sys.exit(f'{doc_path}: the "{BEGIN}" ... "{END}" section is missing')
    section = text.split(BEGIN, 1)[1].split(END, 1)[0].splitlines()

    ranks, allowed = {}, []
    for cells in table_rows(section):
        if cells[0].isdigit():                        # | rank | `folder` ... | holds |
            for folder in code(cells[1]):
                ranks[folder.strip('/')] = int(cells[0])
        elif len(cells) >= 3 and cells[0].startswith('`'):  # | `from` | `to` ... | why |
            for source in code(cells[0]):
                for target in code(cells[1]):
                    allowed.append((source, target, glob_to_regex(source), glob_to_regex(target)))
    if not ranks:
        sys.exit(f'{doc_path}: no layer table found between the markers')
    return ranks, allowed


def main():
    args = sys.argv[1:]
    doc = None
    if '--doc' in args:
        at = args.index('--doc')
        if at + 1 >= len(args):
            sys.exit('--doc needs a path')
        doc = args[at + 1]
        del args[at:at + 2]
    root = os.path.abspath(args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
    doc = doc or os.path.join(root, 'docs', 'architecture.md')
    ranks, allowed = read_rules(doc)
    used = set()
    faults = []

    src = os.path.join(root, 'src')
    for folder, dirs, files in os.walk(src):
        dirs.sort()
        for name in sorted(files):
            if not name.endswith(SOURCE_SUFFIXES):
                continue
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, src).replace(os.sep, '/')
            layer = rel.split('/')[0]
            if layer not in ranks:
                if '/' in rel:
                    faults.append(f'src/{rel}: folder src/{layer} has no layer in docs/architecture.md')
                continue
            with open(path, encoding='utf-8', errors='replace') as f:
                for number, line in enumerate(f, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    target = match.group(1)
                    target_layer = target.split('/')[0]
                    if target_layer not in ranks or target_layer == layer:
                        continue
                    if ranks[target_layer] < ranks[layer]:
                        continue
                    hits = [a for a in allowed if a[2].match(rel) and a[3].match(target)]
                    if hits:
                        used.update((a[0], a[1]) for a in hits)
                        continue
                    relation = 'a peer' if ranks[target_layer] == ranks[layer] else 'a higher layer'
                    faults.append(f'src/{rel}:{number}: includes "{target}", {relation} '
                                  f'({layer} is layer {ranks[layer]}, {target_layer} is layer {ranks[target_layer]})')

    for source, target, _, _ in allowed:
        if (source, target) not in used:
            print(f'note: allowed upward include `{source}` -> `{target}` is no longer used', file=sys.stderr)

    if faults:
        print('\n'.join(faults), file=sys.stderr)
        print(f'\n{len(faults)} include(s) run up the layers. Include a lower layer instead, or, where the design '
              'needs it, add the include with its reason to the list in docs/architecture.md.', file=sys.stderr)
        return 1
    print(f'layer check: {len(set(ranks.values()))} layers, {len(allowed)} allowed upward includes, '
          'no other upward include')
    return 0


if __name__ == '__main__':
    sys.exit(main())
