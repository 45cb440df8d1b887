#pragma once

#include <QString>

// The one way a file's path is made from a folder and a name inside it.
namespace FilePath {

// `name` inside `folder`, with exactly one separator between them whether or
// not the folder ends with one. An empty folder leaves the name as it is (the
// working folder), an empty name the folder; a name that is already an
// absolute path stays as it is.
QString join(const QString& folder, const QString& name);

} // namespace FilePath
