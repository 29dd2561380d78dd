#pragma once

#include "platform/FormShape.h"

#include <QStringList>
#include <vector>

namespace tarvik::test {

// A window as a list of control shapes; records what the fitting does to it.
class FakeFormShape : public FormShape {
public:
    QRect Geometry() const override { return geometry; }
    void SetGeometry(const QRect& r) override
    {
        geometry = r;
        ++geometrySets;
    }
    int ControlCount() const override { return static_cast<int>(controls.size()); }
    ControlShape Control(int i) const override { return controls.at(static_cast<size_t>(i)); }
    void SetControl(int i, const ControlShape& c) override
    {
        controls.at(static_cast<size_t>(i)) = c;
        ++controlSets;
    }
    void FreezeUpdates(bool frozen) override
    {
        freezes << (frozen ? QStringLiteral("freeze") : QStringLiteral("thaw"));
    }

    // A control at the given place with a 8-point font of the given face.
    void Add(const QString& name, const QRect& r, bool combo = false,
             const QString& face = QStringLiteral("Sans"))
    {
        ControlShape c;
        c.name = name;
        c.geometry = r;
        c.keepsHeight = combo;
        c.pointSize = 8;
        c.face = face;
        controls.push_back(c);
    }
    const ControlShape* Find(const QString& name) const
    {
        for (const auto& c : controls)
            if (c.name == name)
                return &c;
        return nullptr;
    }

    QRect geometry{10, 10, 1000, 720};
    std::vector<ControlShape> controls;
    int geometrySets = 0;
    int controlSets = 0;
    QStringList freezes;
};

}  // namespace tarvik::test
