// The wallpaper's settings page: a slider per row of the settings table,
// with its range, each bound to the value Plasma stores under the row's key.
import QtQuick 2.15
import QtQuick.Controls 2.15 as QQC2
import QtQuick.Layouts 1.15
import org.kde.kirigami 2.5 as Kirigami
import org.corvaplexine.cloth 1.0 as Corvaplexine

Kirigami.FormLayout {
    id: root
    twinFormLayouts: parentLayout

    property alias formLayout: root
    property int cfg_Corvaplexine_Speed
    property int cfg_Corvaplexine_Color
    property int cfg_Corvaplexine_Size
    property int cfg_Corvaplexine_Line
    property int cfg_Corvaplexine_Roll

    Repeater {
        model: Corvaplexine.Settings.rows

        RowLayout {
            Kirigami.FormData.label: modelData.key.replace("Corvaplexine_", "") + ":"

            QQC2.Slider {
                id: slider
                from: modelData.minimum
                to: modelData.maximum
                stepSize: 1
                snapMode: QQC2.Slider.SnapAlways
                value: root["cfg_" + modelData.key]
                onMoved: root["cfg_" + modelData.key] = value
                QQC2.ToolTip.text: modelData.meaning
                QQC2.ToolTip.visible: hovered
            }
            QQC2.Label {
                text: slider.value
                Layout.minimumWidth: Kirigami.Units.gridUnit * 2
            }
        }
    }
}
