// The files the console commands write: a report chosen by its name's extension, the
// pieces of the JSON and CSV forms, and a whole file written in one go.
#pragma once

#include "CString.h"

#include <string>

enum class ReportKind { Unknown, Html, Text, Json, Csv };

// ".html" or ".htm", ".txt", ".json", ".csv", in any letter case.
ReportKind ReportKindOf(const CString& path);

// A JSON string literal (quotes included) of text, in UTF-8.
std::string JsonString(const CString& text);
// A CSV field of text in UTF-8, quoted when it holds a comma, a quote or a line end.
std::string CsvField(const CString& text);

// Writes bytes as the file at path, through a temporary file beside it, so that the
// file is either the whole of them or what it was before. False with the reason in
// error when it cannot.
bool WriteWholeFile(const CString& path, const std::string& bytes, CString& error);

// The system's text for an error code, without its line end.
CString SystemErrorText(DWORD code);
