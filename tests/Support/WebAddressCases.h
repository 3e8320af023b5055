#pragma once
// The addresses from outside that every entry point loading a web page
// (the web shop, the web notice, the shop's address answer) judges alike:
// a plain http or https address loads; a blank, a quote, a control
// character or another scheme refuses it.
namespace qmtest {

struct WebAddressCase {
    const char* name;
    const char* address;
    bool loads;
};

inline constexpr WebAddressCase kWebAddressCases[] = {
    {"ABlankIsRefused", "http://a b", false},
    {"AQuoteIsRefused", "https://x\"y", false},
    {"ANewLineIsRefused", "http://x\n", false},
    {"AnotherSchemeIsRefused", "ftp://x", false},
    {"APlainAddressLoads", "https://ok.example/p", true},
};

}  // namespace qmtest
