// fixture.h — the data folder a replay runs in, made afresh from the recording's one-line description.
#pragma once

#include <string>

// Descriptions:
//   shipped                 the repository's dat folder
//   pictures N [broken]     N generated pictures (picture01.png ...), and with "broken" one more file,
//                           broken.png, that is no picture; screen images and sounds as shipped
//   unlistable              dat/img is a plain file, so the picture folder cannot be listed
// The folder is made under a new temporary folder, which holds ./dat; the empty string on failure.
std::string make_fixture(const std::string &description, const std::string &source_root, std::string &error);
void remove_fixture(const std::string &folder);
