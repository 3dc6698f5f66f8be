"""What a survival scene adds to the HUD and the player: the wave and warm-up lines the player
shows when the stored "Game Type" is 2, a start button that leaves the campaign town alone, and
end screens whose buttons go on to the next wave, replay this one or start the map again."""
import generate
import hud


def display(name, kind, y):
    """A survival HUD line over its shadow: the shadow comes first, so the line is drawn over it."""
    shadow = hud.node("Shadow", [hud.rect(hud.MC, (2, -2), (700, 50)),
                                 hud.text("", 30, bold=True, color=[0, 0, 0, 0.8], outline=0),
                                 {"type": kind, "textColor": [0, 0, 0, 0.8]}])
    line = hud.node("Text", [hud.rect(hud.MC, (0, 0), (700, 50)), hud.text("", 30, bold=True),
                             {"type": kind, "textColor": hud.WHITE}])
    return hud.node(name, [hud.rect(hud.TC, (0, y), (700, 50))], [shadow, line], active=False)


def hud_instance(scene_name, start_calls=()):
    """The HUD with the wave displays and the survival end screens. A survival map has no campaign
    town whose pieces the start button would hide; `start_calls` are what it does besides
    starting the mission."""
    button = lambda *calls: {"components": [{"type": "Button", "onClick": list(calls)}]}  # noqa: E731
    return generate.hud_instance(scene_name, {
        "HudRoot": {"children": [display("WaveDisplay", "WaveText", -110),
                                 display("WarmupDisplay", "WarmupText", -170)]},
        "LevelStart/StartMission": button(hud.call("Hub", "GameController.startMissionOnClick"), *start_calls,
                                          hud.call("HUD", "UIController.setUpHUdButton")),
        "MissionComplete/Buttons/Next": button(hud.call("HUD", "UIController.onClickNextSurvivel")),
        "MissionComplete/Buttons/Replay": button(hud.call("Hub", "GameController.replayGame"),
                                                 hud.call("HUD", "UIController.onClickReplayLevelSurvivel")),
        "GameOver/Replay": button(hud.call("Hub", "GameController.replayGame"),
                                  hud.call("HUD", "UIController.onClickRestartSurvivel")),
    })


def player():
    """The scene's player with the wave displays."""
    p = generate.player_object()
    body = next(c for c in p["components"] if c["type"] == "FPSPlayer")
    body.update({"waveUIObj": "HUD/HudRoot/WaveDisplay", "warmupUIObj": "HUD/HudRoot/WarmupDisplay"})
    return p
