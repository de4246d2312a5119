"""Usage: documents_test.py BUILD_DIRECTORY
Builds and runs every C++ block of the documents, and compares its output with the text block that follows it."""

import pathlib
import re
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

ROOT = pathlib.Path(__file__).resolve().parents[2]
LIBRARIES = pathlib.Path(sys.argv[1]) / "lib"
EXAMPLE = re.compile(r"```cpp\n(.*?)```\n(?:\n```text\n(.*?)```)?", re.S)


def lines_of(text):
    return [line.rstrip() for line in text.rstrip().splitlines()]


def complaint(example):
    source, shown = example
    with tempfile.TemporaryDirectory() as scratch:
        pathlib.Path(scratch, "prog.cpp").write_text(source)
        subprocess.run(["g++", "-std=c++20", f"-I{ROOT}/include", "prog.cpp", f"-L{LIBRARIES}", "-larxrun32",
                        f"-Wl,-rpath,{LIBRARIES}"], cwd=scratch, check=True)
        printed = subprocess.run(["./a.out"], cwd=scratch, check=True, capture_output=True, text=True).stdout
    return "" if lines_of(printed) == lines_of(shown) else f"{source}\nprinted\n{printed}\n"


documents = [ROOT / "README.md", *ROOT.glob("docs/*.md")]
examples = [example for document in documents for example in EXAMPLE.findall(document.read_text())]
assert examples
sys.exit("".join(ThreadPoolExecutor(4).map(complaint, examples)) or None)
