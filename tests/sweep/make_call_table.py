"""Usage: make_call_table.py LIBRARY OUTPUT
Writes the table of the library's exported functions whose parameters are values, variables, numbers and outputs."""

import re
import subprocess
import sys

# These end the process, wait, run commands, delete files or leave the scratch directory.
LEFT_OUT = {"exit", "quit", "qv_set_fatal_error", "pauseM", "dongarra", "system", "dos", "unixM", "soundM", "deleteM", "rmdir",
            "cd", "chdir"}

PARAMETER = re.compile(r"(M<double>|M<M<double> >)( const&|&)?|M<double>\*|Mr<double>|Mr<M<double> >|i_o_t|double&?")

library, output = sys.argv[1:]
symbols = subprocess.run(["nm", "--dynamic", "--demangle", "--defined-only", library],
                         check=True, capture_output=True, text=True).stdout
with open(output, "w") as table:
    print('#include "tests/sweep/call_table.h"\n\nconst std::vector<Function> call_table = {', file=table)
    for name, signature in sorted(re.findall(r" T arraxis::(\w+|operator[^\w(]+)\((.*)\)$", symbols, re.M)):
        signature = signature.replace("arraxis::", "")
        if name not in LEFT_OUT and all(PARAMETER.fullmatch(kind) for kind in signature.split(", ") if kind):
            print(f'    Taking<{signature}>::function("{name}({signature})", &arraxis::{name}),', file=table)
    print("};", file=table)
