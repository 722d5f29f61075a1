package com.korbelt.android;

import java.io.File;

// The tools tell a test what they were asked by putting it on the clipboard.

class ClipboardTool {
    static String text;

    public static String getTextClipboard() {
        return text;
    }
}

class DeviceTool {
    private static float brightness;

    public static String getDeviceID() {
        return "phone7";
    }

    /** Takes every package it is offered. */
    public static boolean UpdateApk(String data) {
        ClipboardTool.text = data;
        return true;
    }

    public static String getNotchScreenInfo() {
        return "0_80_1080_2200_1080_2400";
    }

    public static void setScreenBrightness(double value) {
        throw new IllegalArgumentException("the wrong overload");
    }

    public static void setScreenBrightness(float value) {
        brightness = value;
    }

    public static float getScreenBrightness() {
        return brightness;
    }
}

class LocalNotification {
    public static void SetRepeatingNotification(int id, long at, long interval, String title, String text, String again) {
        ClipboardTool.text = String.join(" ", "" + id, "" + at, "" + interval, title, text, again);
    }
}

interface ImagePickListener {
    void onPick(Object pickedPath, Object scaledPath);
}

class ImagePicker {
    public static void pickFromPhoto(int pickSize, int scaleSize, ImagePickListener listener) {
        listener.onPick(new File("/photos/" + pickSize), null);
    }
}

interface NetWorkStateReceiverListener {
    void onComplete(int state, String msg);
}

class NetWorkState {
    public static void setListener(NetWorkStateReceiverListener listener) {
        listener.onComplete(2, "wifi");
    }
}

interface AudioVoiceListener {
    void onInitCallback(boolean isSuccess, String msg);

    void onErrorCallback(String ret, String msg);
}

class AudioVoice {
    private static AudioVoiceListener listener;

    public static void setListener(AudioVoiceListener newListener) {
        listener = newListener;
    }

    public static void initVoice(String appID, String appKey, String openID, String serverInfo, int language) {
        listener.onInitCallback(true, serverInfo + language);
    }

    public static void stopRecorder() {
        listener.onErrorCallback("7", "no microphone");
    }
}
