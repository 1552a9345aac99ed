// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

#pragma once

class QWidget;

// Tells the user who typed a comma to type a point; returns once the user
// has dismissed the message.
void ShowCommaWarning(QWidget* parent);
