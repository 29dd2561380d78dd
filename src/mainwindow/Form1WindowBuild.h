#pragma once

// The helpers that the area files of Form1Window build their controls with.

#include "mainwindow/Form1Window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <type_traits>

namespace tarvik {

template <class W>
W* Form1Window::Make(Ctl& ctl, const QString& name, QWidget* parent, const QRect& geometry)
{
    auto* w = new W(parent);
    w->setGeometry(geometry);
    Register(ctl, w, name);
    return w;
}

template <class W, size_t N>
void Form1Window::MakeArray(std::array<Ctl, N>& ctls, const QString& name, QWidget* parent,
                            const std::function<QRect(int)>& geometry)
{
    for (size_t i = 0; i < N; ++i) {
        Make<W>(ctls[i], name + QLatin1Char('_') + QString::number(i), parent, geometry(static_cast<int>(i)));
        procName_[&ctls[i]] = name;
        if constexpr (std::is_same_v<W, QRadioButton>)
            optionGroups_[&ctls[i]] = {ctls.data(), static_cast<int>(N), static_cast<int>(i)};
    }
}

// A font of the given size on the widget's own family.
inline QFont SizedFont(const QWidget* w, double points, bool bold = false)
{
    QFont f = w->font();
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// The fixed-pitch face of the S-meter scale and the VFO-B labels; Debian lacks it,
// so a type-writer substitute stands in while the family keeps its name.
inline QFont CourierNew(const QWidget* w)
{
    QFont f = w->font();
    f.setFamily(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    return f;
}

}  // namespace tarvik
