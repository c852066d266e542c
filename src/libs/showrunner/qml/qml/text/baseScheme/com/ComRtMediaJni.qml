import QtQuick
import com.lumo.jnihelper 1.0

// The sensor service of the device layer, made by the sensor widget on Android only.
JniHelper {}
