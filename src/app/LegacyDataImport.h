#pragma once

#include "data/ParadoxImport.h"

// The import of an older installation's data folder at start-up, before the
// data store is opened: imported users get the initial master password of the
// settings file, stored hashed.
namespace LegacyDataImport {

bool isNeeded(const QString& dataFolder);

Result<ParadoxImportReport> run(const QString& programFolder, const QString& dataFolder,
                                std::function<void(const ParadoxImportProgress&)> progress = {});

// The messages the caller shows after the import; empty when there is nothing to say.
QString failedMessage(const QString& error);
QString unreadableFilesMessage(const ParadoxImportReport& report);
QString passwordResetMessage(const ParadoxImportReport& report);

} // namespace LegacyDataImport
