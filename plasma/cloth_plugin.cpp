// The QML module org.corvaplexine.cloth: the item Cloth (cloth_item.h), and
// Settings, the settings table that the configuration page builds its
// sliders from.
#include "plasma/cloth_item.h"

#include "saver/logic/settings.h"

#include <QJSEngine>
#include <QQmlEngine>
#include <QQmlExtensionPlugin>
#include <QVariantList>
#include <QVariantMap>

namespace {

// Settings.rows: one map per row of the table, in its order: the key that
// Plasma stores the value under (the other programs' key), its minimum,
// maximum and default, and what it sets.
QJSValue MakeSettings(QQmlEngine*, QJSEngine* engine)
{
    QVariantList rows;
    for (const SettingInfo& setting : g_settings)
        rows.append(QVariantMap{{"key", setting.key},
                                {"minimum", setting.minimum},
                                {"maximum", setting.maximum},
                                {"defaultValue", setting.defaultValue},
                                {"meaning", setting.meaning}});
    return engine->toScriptValue(QVariantMap{{"rows", rows}});
}

}  // namespace

class ClothPlugin : public QQmlExtensionPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QQmlExtensionInterface_iid)

public:
    void registerTypes(const char* uri) override
    {
        qmlRegisterType<ClothItem>(uri, 1, 0, "Cloth");
        qmlRegisterSingletonType(uri, 1, 0, "Settings", MakeSettings);
    }
};

#include "cloth_plugin.moc"
