/*
 * Lets solvers call C++ lambdas by name: registering a body yields a fresh name, and the
 * dispatcher installed in feval_func looks it up, logs the arguments and hands out the results.
 */
#include "tests/solvers/program.h"

#include <map>
#include <utility>

namespace {

// A body may register further functions while it runs, because inserting into a map leaves the
// entries already there in place.
std::map<std::string, std::function<std::vector<Array>(const Cell&)>> functions;
std::vector<Cell> calls;

Array dispatch(Array name, Cell arguments, i_o_t, Mr<double> first, Mr<double> second, Mr<double> third, Mr<double>,
               Mr<double>, Mr<double>) {
    calls.push_back(arguments);
    const std::vector<Array> results = functions.at(text(name))(arguments);
    Mr<double> outputs[] = {first, second, third};
    for (std::size_t k = 0; k < results.size(); ++k) outputs[k] = results[k];
    return x_M;
}

}  // namespace

ProgramTest::ProgramTest() : previous_(std::exchange(feval_func, dispatch)) {}

ProgramTest::~ProgramTest() {
    feval_func = previous_;
    functions.clear();
    calls.clear();
}

Array function_with_outputs(std::function<std::vector<Array>(const Cell&)> body) {
    // The count gives unused names, as entries are removed only all together.
    const std::string name = "f" + std::to_string(functions.size());
    functions[name] = body;
    return TM(name.c_str());
}

Array function_of(std::function<Array(const Cell&)> body) {
    return function_with_outputs([body](const Cell& arguments) { return std::vector<Array>{body(arguments)}; });
}

std::vector<Cell> take_calls() { return std::exchange(calls, {}); }
