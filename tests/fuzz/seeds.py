#!/usr/bin/env python3
"""Writes the fuzzers' first corpora from the tests' tables of bad input: the
argument lists of the command-line tests (trace_test.cpp,
explorer_options_test.cpp) as NUL-separated arguments, and the page's links in
the browser tests (explorer_test.mjs) as NUL-separated names and values.
The judge's: its command-line tests' argument lists, and a few runs as CSV.
Usage: seeds.py TESTS_DIR OUT_DIR"""
import hashlib
import pathlib
import re
import sys
from urllib.parse import parse_qsl

tests = pathlib.Path(sys.argv[1])
out = pathlib.Path(sys.argv[2])
STRING = r'"(?:[^"\\]|\\.)*"'
ROW = re.compile(r'\{\{?\s*(' + STRING + r'(?:\s*,\s*' + STRING + r')*)\s*\}')


def c_strings(text):
    return [bytes(s[1:-1], 'utf-8').decode('unicode_escape').encode('utf-8')
            for s in re.findall(STRING, text)]


def write(target, data):
    folder = out / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / hashlib.sha1(data).hexdigest()).write_bytes(data)


def argument_lists(path):
    for match in ROW.finditer(path.read_text()):
        args = c_strings(match.group(1))
        if any(a.startswith(b'--') for a in args):
            yield b'\0'.join(args)


for target, files in (('trace_options_fuzz', ['trace_test.cpp', 'explorer_options_test.cpp']),
                      ('explorer_options_fuzz', ['explorer_options_test.cpp', 'trace_test.cpp'])):
    for name in files:
        for data in argument_lists(tests / name):
            write(target, data)
for query in re.findall(r"explorer\.html\?([^'`\"]*)", (tests / 'web/explorer_test.mjs').read_text()):
    pairs = parse_qsl(query, keep_blank_values=True)
    write('page_link_fuzz', b'\0'.join(f'{n}\0{v}'.encode() for n, v in pairs))
for data in argument_lists(tests / 'judge_test.cpp'):
    write('judge_options_fuzz', data)
# Runs as a person writes them: the trace tool's names, the short ones, an
# attitude or none, columns in another order, a spreadsheet's line ends.
for run in (b't,omega1,omega2,omega3\n0,0.01,2,0.01\n0.1,0.0101,1.99,0.0102\n',
            b'omega3,t,omega2,omega1,extra\n0.01,0,2,0.01,x\n0.01,0.5,2,0.01,y\n',
            b't,omega1,omega2,omega3,qw,qx,qy,qz\r\n0,0.5,2,0.5,1,0,0,0\r\n1,0.5,2,0.5,0,1,0,0\r\n',
            b'step,t,omega1,omega2,omega3,attitude_w,attitude_x,attitude_y,attitude_z\n'
            b'0,0,1,1,1,1,0,0,0\n1,0.01,1,1,1,1,0,0,0\n'):
    write('judge_csv_fuzz', run)
for target in ('trace_options_fuzz', 'explorer_options_fuzz', 'page_link_fuzz', 'judge_options_fuzz',
               'judge_csv_fuzz'):
    print(f'{target}: {len(list((out / target).iterdir()))} seeds')
