#pragma once
// What the UI reads of the client's configuration: where the movies are and
// in which form, the language for the font loader and the configured screen.
// The screen values are the graphic options; the movie and language values
// are the start-up configuration's (the setters change it, for tests).
#include <string>

namespace UIConfig {

// Movies under "GUI\" (packaged assets) or "..\Assets\GUI\".
bool IsPackagedAssets();
void SetPackagedAssets(bool packaged);
// ".gfx" (compiled movies) or ".swf".
bool UsesCompiledMovies();
void SetCompiledMovies(bool compiled);
const char* GetMovieExtension();
// The language name given to the font loader.
const char* GetLanguageName();
void SetLanguageName(const char* language);
// Back to packaged, compiled movies and "Japanese".
void ResetSettings();

// The configured screen: width and height in pixels, mode 0 = windowed.
int GetScreenWidth();
int GetScreenHeight();
int GetScreenMode();

// The movie folder followed by `fileName`.
std::string MakeMoviePath(const char* fileName);
// `baseName` with the movie extension ("GameContainer" -> "GameContainer.gfx").
std::string MakeMovieFileName(const char* baseName);

// The input-method movie and its description, as the movie loader wants them.
struct ImePaths {
    std::string movie;
    std::string description;
};
// Recomputes the two paths from the program directory and returns them.
const ImePaths& UpdateImePaths();
const ImePaths& GetImePaths();

}  // namespace UIConfig
