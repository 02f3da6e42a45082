// main() of the unit tests built for WebAssembly and run under node (scripts/test-web-unit):
// ICU's trimmed data first, as the browser game has it, then every test.
#include <gtest/gtest.h>
#include <unicode/udata.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
    std::ifstream in(CROSSWORD_ICU_DATA, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // ICU reads the data in place, 16-byte aligned.
    void* data = std::aligned_alloc(16, (bytes.size() + 15) / 16 * 16);
    if (!bytes.empty()) std::memcpy(data, bytes.data(), bytes.size());
    UErrorCode status = U_ZERO_ERROR;
    if (!bytes.empty()) udata_setCommonData(data, &status);
    if (bytes.empty() || U_FAILURE(status)) {
        std::cerr << "no ICU data at " << CROSSWORD_ICU_DATA << ": " << u_errorName(status) << "\n";
        return 1;
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
