#pragma once
// The keep-alive secret shared with the server: a text of exactly 19
// characters from which the answer to the server's keep-alive is proved. It is
// a deployment setting: "KeepAlive.ini" in the client root, [KeepAlive]
// Secret=<19 characters>. The built-in secret is that file as shipped; a
// missing or malformed file leaves the secret in use unchanged. The secret is
// never logged or shown.
#include <cstddef>
#include <cstdint>
#include <string>

namespace XKeepAliveSecret {

constexpr const char* kFileName = "KeepAlive.ini";
constexpr const char* kSection = "KeepAlive";
constexpr const char* kKey = "Secret";
constexpr std::size_t kLength = 19;

// Loads the secret from an ini file; on failure keeps the secret in use, logs
// why (without the value) and returns false. Called at start-up, before any
// connection; without it the file of the current directory is loaded on
// first use.
bool Load(const char* path);
// Returns to the built-in secret.
void UseBuiltIn();
// True when text is a valid secret: exactly 19 printable ASCII characters.
bool IsValid(const char* text);

// The text the proof is made of: the secret with the decimal digits of number
// placed at positions 0, 1, 4, 3, 8, 5, 12, 7 and 16 (digit i at 2i for even
// i, at i for odd i); a position with no digit gets a zero byte, which ends
// the text there.
std::string MakeProofText(std::int32_t number);
// The proof sent with the keep-alive answer: the MD5 of MakeProofText as 32
// lowercase hexadecimal digits.
std::string MakeProof(std::int32_t number);

// The same for a given secret, which is not put in use (a server checks the
// answers it gets with its own secret). A secret that is not valid gives
// an empty text and an empty proof.
std::string MakeProofText(const std::string& secret, std::int32_t number);
std::string MakeProof(const std::string& secret, std::int32_t number);
// Reads a secret file as Load does without putting the secret in use; false
// (and secret untouched) when the file is missing or its secret not valid.
bool ReadFile(const char* path, std::string& secret);

}  // namespace XKeepAliveSecret
