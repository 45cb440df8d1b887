#pragma once

#include "data/ParadoxImport.h"

// The import of an older installation's data folder at start-up, before the
// data store is opened: imported users get the initial master password of the
// settings file, stored hashed, and must choose their own at the first sign-in.
namespace LegacyDataImport {

bool isNeeded(const QString& dataFolder);

// leftOut: files the user chose to import without (after a question).
Result<ParadoxImportReport> run(const QString& programFolder, const QString& dataFolder,
                                std::function<void(const ParadoxImportProgress&)> progress = {},
                                const QStringList& leftOut = {});

// The messages the caller shows after the import; empty when there is nothing to say.
QString failedMessage(const QString& error);
// The files that stopped the import, each with its reason.
QString blockedFiles(const ParadoxImportReport& report);
// The question when files stop the import: Yes imports without them, No ends
// the program with nothing changed.
QString blockedQuestion(const ParadoxImportReport& report);
QString leftOutMessage(const ParadoxImportReport& report);
QString passwordResetMessage(const ParadoxImportReport& report);

} // namespace LegacyDataImport
