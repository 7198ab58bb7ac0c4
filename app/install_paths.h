#pragma once
// Where the game's own files are, found from the executable: beside it in the build tree
// (res/, java/), or under ../share/gostop/ of an installed game.
#include <string>
#include <vector>

// The folder of the running executable ("" when it cannot be told).
std::string executableDir();

// The resource folders to try for an executable in exeDir, in order.
std::vector<std::string> resourceCandidates(const std::string& exeDir);

// The first of the candidates holding the text table; "" when none does.
std::string findResourceRoot(const std::vector<std::string>& candidates);

// The Java half's jar beside the resources or in the build tree; "" when there is none.
std::string findJavaJar(const std::string& exeDir);
