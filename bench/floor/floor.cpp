// SPDX-FileCopyrightText: 2026 The Gnomone developers
//
// SPDX-License-Identifier: MIT

// The least a Qt 6 Widgets program with Gnomone's seven controls can cost to
// start: the same controls, shown, and nothing else. The startup benchmark
// measures Gnomone against it.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Floor"));
    window.resize(312, 216);
    new QLabel(QStringLiteral("Altezza oggetto"), &window);
    new QLabel(QStringLiteral("Lunghezza ombra"), &window);
    new QLineEdit(&window);
    new QLineEdit(&window);
    new QPushButton(QStringLiteral("&Calcola l'altezza angolare del Sole"), &window);
    new QLineEdit(&window);
    new QLabel(QStringLiteral("https://gnomone.example.org"), &window);
    window.show();
    return application.exec();
}
