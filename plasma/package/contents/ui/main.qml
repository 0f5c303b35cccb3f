// The wallpaper: the cloth over black, which shows wherever the cloth does
// not reach (an item with no cloth draws nothing).
import QtQuick 2.15
import org.corvaplexine.cloth 1.0 as Corvaplexine

Rectangle {
    color: "black"

    Corvaplexine.Cloth {
        anchors.fill: parent
        speed: wallpaper.configuration.Corvaplexine_Speed
        color: wallpaper.configuration.Corvaplexine_Color
        size: wallpaper.configuration.Corvaplexine_Size
        line: wallpaper.configuration.Corvaplexine_Line
        roll: wallpaper.configuration.Corvaplexine_Roll
        seed: wallpaper.configuration.Seed
        frames: wallpaper.configuration.Frames
    }
}
