// The functions of a translated program, for the solvers to call through feval_func.
#pragma once

#include "tests/support/fixture.h"

// Installs the dispatcher, and forgets the functions afterwards.
class ProgramTest : public RuntimeTest {
protected:
    ProgramTest();
    ~ProgramTest() override;

private:
    decltype(feval_func) previous_;
};

// Each gives the name of a new function: one of any arguments and outputs, and one that has a single output.
Array function_with_outputs(std::function<std::vector<Array>(const Cell&)> body);
Array function_of(std::function<Array(const Cell&)> body);

// The argument lists of the calls since this was last asked.
std::vector<Cell> take_calls();
