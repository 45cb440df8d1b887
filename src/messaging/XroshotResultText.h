#pragma once

#include <QString>

// Texts of the message gateway's results: those of its library calls ("(F)")
// and those the service reports ("(XR)").
QString XroshotCallResultText(int code);
QString XroshotServiceResultText(int code);
