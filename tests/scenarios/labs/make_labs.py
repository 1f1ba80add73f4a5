#!/usr/bin/env python3
"""Writes the scenes of the ad labs (see README.md): one splash scene each,
the game's ad object configured for testing the ad manager.

    python3 tests/scenarios/labs/make_labs.py
"""
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parents[2] / "tools" / "scenes"))
from scene_kit import _dump  # noqa: E402  (the scene writer of the game's own scenes)


def unit(name, type_name, android, **fields):
    return {"name": name,
            "components": [dict({"type": type_name, "ANDROID": android, "IOS": "ios-" + name},
                                **fields)]}


def rect_full():
    return {"type": "Rect", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}


def lab_scene(test_mode, remote_config, memory_gate):
    # Ids with white space around them: the manager trims them.
    units = [
        unit("TopBanner", "_bannerAd", " lab-banner-top ", _AdPosition="Top", adSize=0),
        unit("BottomBanner", "_bannerAd", "lab-banner-bottom", _AdPosition="Bottom", adSize=4),
        unit("MrecBanner", "_bannerAd", "lab-banner-mrec", _AdPosition="BottomLeft", adSize=1),
        unit("CollapsibleBanner", "_bannerAd", "lab-banner-collapsible", _AdPosition="Bottom",
             adSize=6),
        unit("Interstitial0", "_InterstitialAd", "lab-interstitial-0"),
        unit("Interstitial1", "_InterstitialAd", "lab-interstitial-1"),
        unit("Interstitial2", "_InterstitialAd", "lab-interstitial-2"),
        unit("Rewarded0", "_RewardedAd", "lab-rewarded-0"),
        unit("Rewarded1", "_RewardedAd", "lab-rewarded-1"),
        unit("RewardedInterstitial0", "_RewardedInterstitalAd", "lab-rewarded-interstitial-0"),
        unit("AppOpen", "_appOpen", "\tlab-app-open\n"),
    ]
    manager = {
        "type": "AdmobManager",
        "_fireBaseRemoteConfigHandler": "Ads/RemoteConfig",
        "_consentController": "Ads/ConsentController",
        "_UseRemoteConfig": remote_config,
        "StopShowingAdsOnLowEndDevices": memory_gate,
        "minRamSize_GB": 1,
        "_BannerAdUnit": ["Ads/AdUnits/" + n
                          for n in ("TopBanner", "BottomBanner", "MrecBanner", "CollapsibleBanner")],
        "_InterstitialAdUnit": [f"Ads/AdUnits/Interstitial{i}" for i in range(3)],
        "_RewardedAdUnit": [f"Ads/AdUnits/Rewarded{i}" for i in range(2)],
        "_RewardedInterstitalAdUnit": ["Ads/AdUnits/RewardedInterstitial0"],
        "CanShowAppOpen": True,
        "CanShowAppOpenAtStartup": False,
        "SecondsLimitToShowAppOpen": 3,
        "_AppOpenAdUnit": "Ads/AdUnits/AppOpen",
    }
    return [
        {"name": "StartUp", "components": [
            {"type": "DontDestroyOnLoad"}, {"type": "DataProcessor", "FirstRun": False},
            {"type": "FireBaseInitializer"}, {"type": "FirebaseAnalyticsHandler"},
            {"type": "FirebaseInitialize"}, {"type": "GameAnalyticsInitializer"},
            {"type": "AttPermissionRequest"}, {"type": "MintegralRoas"}]},
        {"name": "Ads",
         "components": [
             {"type": "AdsController", "TestMode": test_mode, "DebugMode": True,
              "_admobManager": "Ads", "_maxMediation": "Ads/MaxMediation",
              "_LoadingAdStuff": "Ads",
              "BlackBackgroundImage": "Ads/AdsCanvas/BlackBackgroundImage"},
             {"type": "_loadingAdStuff", "_Timer_Panel": "Ads/AdsCanvas/LoadingAdPanel",
              "_BackGround": "Ads/AdsCanvas/LoadingAdPanel/BackGround",
              "_CountdownDisplay": "Ads/AdsCanvas/LoadingAdPanel/CountdownText",
              "_CountdownTime": 5, "ShowWhenLoaded": False, "ShowBackground": True,
              "PauseTimeScale": True},
             manager],
         "children": [
             {"name": "RemoteConfig", "components": [{"type": "FirebaseRemoteConfigHandler"}]},
             {"name": "ConsentController",
              "components": [{"type": "GoogleMobileAdsConsentController"}]},
             {"name": "AdUnits", "children": units},
             {"name": "MaxMediation", "components": [
                 {"type": "MaxMediation", "_fireBaseRemoteConfigHandler": None, "maxSDK": False}]},
             {"name": "AdsCanvas", "components": [rect_full()], "children": [
                 {"name": "BlackBackgroundImage", "active": False, "components": [
                     rect_full(), {"type": "Image", "sprite": "panel", "color": "#000000ff"}]},
                 {"name": "LoadingAdPanel", "active": False, "components": [rect_full()],
                  "children": [
                      {"name": "BackGround", "components": [
                          rect_full(), {"type": "Image", "sprite": "panel", "color": "#000000c0"}]},
                      {"name": "CountdownText", "components": [
                          {"type": "Rect", "position": [0, -20], "size": [300, 140]},
                          {"type": "Text", "text": "5", "fontSize": 120,
                           "color": "#ffd166ff"}]}]}]}]},
        # A rewarded-ad button that waits for the ad.
        {"name": "Canvas", "components": [rect_full()], "children": [
            {"name": "RewardButton", "components": [
                {"type": "Rect", "position": [0, 0], "size": [300, 80]},
                {"type": "Image", "sprite": "panel", "color": "#2a9d8fff"},
                {"type": "Button", "onClick": [["Ads", "AdsController.Test_ShowReward_Admob"]]},
                {"type": "RewardReadyCheck", "RecheckTime": 2}]}]},
    ]


LABS = {
    # Test mode, debug lines on, the low-memory gate on.
    "ads": dict(test_mode=True, remote_config=False, memory_gate=True),
    # The production ids (test mode off).
    "ads_production": dict(test_mode=False, remote_config=False, memory_gate=False),
    # Remote-configuration mode with test mode off: start-up stops at once.
    "ads_remote": dict(test_mode=False, remote_config=True, memory_gate=False),
}

for lab, options in LABS.items():
    path = HERE / lab / "scenes" / "splash.json"
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(_dump({"scene": "splash", "objects": lab_scene(**options)}) + "\n")
    print(f"wrote {path}")
