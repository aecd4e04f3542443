// Names for table-driven cases: the case's `what`, with everything but
// letters and digits turned into '_', so gtest can use it in a test's name.
#pragma once

#include <cctype>
#include <string>

#include <gtest/gtest.h>

namespace yt::test {

struct CaseName {
    template <class P>
    std::string operator()(const ::testing::TestParamInfo<P>& info) const {
        std::string n = info.param.what;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    }
};

}  // namespace yt::test
