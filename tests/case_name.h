// Parameterised cases are named and shown by their `what`, so that no test's
// name holds raw bytes.
#pragma once

#include <ostream>
#include <string>

namespace case_names {

// How the test framework shows a case: a file's anonymous namespace takes
// it in with `using case_names::operator<<;`.
template <typename Case>
auto operator<<(std::ostream& out, const Case& c) -> decltype(out << c.what) {
    return out << c.what;
}

}  // namespace case_names

// The test name's last part.
struct CaseName {
    template <typename Info>
    std::string operator()(const Info& info) const {
        return info.param.what;
    }
};
