// The wallpaper: the cloth, which is black wherever it does not reach (the
// item draws that black itself, beside the cloth rather than under it).
import QtQuick 2.15
import org.corvaplexine.cloth 1.0 as Corvaplexine

Item {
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
