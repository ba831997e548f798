#!/usr/bin/env python3
"""Composes mock screens from a painted pack, for looking at the pictures in place.

    tools/paint/review/compose.py PACKDIR OUTDIR

Positions are offsets from the screen centre with y upwards, as the screens place
them; labels are drawn with ImageMagick in a CJK font as stand-ins for the game's text.
"""
import os
import subprocess
import sys

W, H = 720, 1136
FONT = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"


def size(path):
    out = subprocess.check_output(["identify", "-format", "%w %h", path]).decode()
    w, h = out.split()
    return int(w), int(h)


class Screen:
    def __init__(self, pack, name):
        self.pack, self.name, self.ops = pack, name, []

    def pic(self, rel, dx=0, dy=0, scale=1.0, at=None):
        path = os.path.join(self.pack, rel)
        if not os.path.exists(path):
            print("missing", rel)
            return self
        w, h = size(path)
        w, h = int(w * scale), int(h * scale)
        x = (at[0] if at else W / 2 + dx) - w / 2
        y = (H - at[1] if at else H / 2 - dy) - h / 2
        self.ops += ["(", path, "-resize", "%dx%d!" % (w, h), ")", "-geometry", "%+d%+d" % (x, y), "-composite"]
        return self

    def label(self, s, dx, dy, pt=30, fill="white", stroke=None):
        x, y = W / 2 + dx, H / 2 - dy
        op = ["-font", FONT, "-pointsize", str(pt), "-fill", fill, "-gravity", "NorthWest"]
        if stroke:
            op += ["-stroke", stroke, "-strokewidth", "2"]
        else:
            op += ["-stroke", "none"]
        # ImageMagick annotates from the top left; centre roughly.
        op += ["-annotate", "+%d+%d" % (x - pt * 0.3 * len(s), y - pt * 0.7), s]
        self.ops += op
        return self

    def write(self, out):
        cmd = ["convert", "-size", "%dx%d" % (W, H), "xc:black"] + self.ops + [os.path.join(out, self.name + ".png")]
        subprocess.check_call(cmd)


def slot(p, s):
    g, k = s // 6, s % 6
    d = 262 if g % 2 == 0 else 302
    return (360 - d + 112 * k + 670 * p, 568 + 394 - 114 * g)


def main():
    pack, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    I = "images/"
    objs = sorted(f for f in os.listdir(os.path.join(pack, I, "ObjectPic")))

    # Play scene, zone 3, with obstacles and a round of three targets.
    s = Screen(pack, "play").pic(I + "GamePageBG3-3.png")
    for i in range(42):
        x, y = slot(0, i)
        s.pic(I + "ObjectPic/" + objs[(i * 37) % len(objs)], at=(x, y))
    for i, e in ((8, "Wood1.png"), (15, "Stone2.png"), (27, "Iron1.png")):
        x, y = slot(0, i)
        s.pic(I + "Enemy/" + e, at=(x, y))
    x, y = slot(0, 21)
    s.pic(I + "Enemy/BSmoke1.png", at=(x, y)).pic(I + "BloodBg.png", at=(x - 44 + 44, y + 40 + 7))
    s.pic(I + "BloodBar.png", at=(x - 42 + 30, y + 42 + 5), scale=1.0)
    s.pic(I + "Enemy/BSmoke7.png", at=(x + 112, y)).pic(I + "Enemy/BSmoke8.png", at=(x + 56, y - 112))
    s.pic(I + "Enemy/policeB_02.png", at=(360 + 120, 568 + 60))
    s.pic(I + "GamePageBG3-0.png")
    for i, (n, name) in enumerate(((3, "Key"), (12, "Hammer"), (1, "Elephant"))):
        s.pic(I + "Number/w%d.png" % n, -338 + 359 * (i % 2), 546 - 42 * (i // 2))
        s.label(name, -170 + 355 * (i % 2), 544 - 42 * (i // 2), 22, "black")
    s.label("2", 124, 508, 26, "#b40a0a").label("7", 183, 508, 26, "#b40a0a")
    s.pic(I + "OrangeBar.png", -46, 473)
    s.pic(I + "TimeBg.png", 307, 482).label("0:48", 311, 480, 28)
    s.pic(I + "PauseBtn.png", 292, -407).pic(I + "HelpBtnTime.png", -296, -424).pic(I + "HelpBtnHint.png", -191, -424)
    s.pic(I + "MoneyBG.png", 14, -429).label("12345", 18, -431, 32)
    s.pic(I + "animation/gold_effect0003.png", at=slot(0, 3)).pic(I + "HitNum/CoinPic.png", at=(slot(0, 3)[0], slot(0, 3)[1] + 100))
    s.write(out)

    # Quest board over the blue background.
    s = Screen(pack, "quest").pic(I + "BlueBg.jpg").pic(I + "animation/startt.png", -20, 40)
    s.label("12-1", 0, 148, 50, "white", "#8f714b")
    for i, (n, c) in enumerate((("Key", 3), ("Hammer", 12), ("Elephant", 1))):
        s.label(n, -34, 65 - 66 * i, 32, "black").label(str(c), 198, 65 - 66 * i, 32, "#aa1919")
    s.pic(I + "animation/_3go.png", 0, -184)
    s.write(out)

    # Result dialog over the play field.
    s = Screen(pack, "result").pic(I + "GamePageBG3-1.png").pic(I + "GamePageBG3-0.png").pic(I + "ResultDlg.png")
    s.pic(I + "ResultTitleEN.png", 0, 293).label("Good job!", 174, 170, 28, "black")
    for i, d in enumerate((0, 2, 7)):
        s.pic(I + "ResultCoin/%d.png" % d, 224 + 42 * i, -27)
    s.pic(I + "VideoAdBtn.png", -54, -227).pic(I + "NextBtn.png", 276, -227).pic(I + "BackToChooseStageBtn.png", 111, -227)
    s.pic(I + "SkillUpBtn1.png", -244, -215).pic(I + "AbilityEN.png", -244, -273)
    s.write(out)

    s = Screen(pack, "fail").pic(I + "GamePageBG3-dark.png").pic(I + "GamePageBG3-0.png").pic(I + "FailDlg.png")
    s.pic(I + "FailTitleJP.png", 0, 293).pic(I + "VideoAdBtn.png", -249, -227).pic(I + "RestartGameBtn.png", -84, -220)
    s.pic(I + "BackToChooseStageBtn.png", 81, -220).pic(I + "Reset30sGameBtn.png", 260, -210)
    s.write(out)

    s = Screen(pack, "pause").pic(I + "GamePageBG3-5.png").pic(I + "GamePageBG3-0.png").pic(I + "PauseDlg.png")
    s.pic(I + "PauseTitleDE.png", 0, 293).label("Kaffeepause", 159, 118, 26, "black")
    s.pic(I + "ClosePauseDlgBtn.png", 252, -227).pic(I + "RestartGameBtn.png", 88, -227).pic(I + "ExitGameBtn.png", -76, -227)
    s.write(out)

    # Title scene.
    s = Screen(pack, "title").pic(I + "StartPageBG.jpg").pic(I + "GameNamePicTW.png", 4, 382).pic(I + "StartBtnTW.png", 121, 149)
    s.pic(I + "SettingDlg/SettingBtn.png", -310, -367).pic(I + "TrainingLayer/TrainingBtn.png", -310, -283).pic(I + "baha_icon.png", -310, -196)
    for i, p in enumerate(("ProjectAlder.png", "ProjectBirch.png", "ProjectCedar.png", "moregames_BtnTW.png", "share_BtnTW.png")):
        s.pic(I + "MoreGameLayer/" + p, -272 + 137 * i, -494)
    s.write(out)

    s = Screen(pack, "settings").pic(I + "StartPageBG.jpg").pic(I + "GameNamePicEN.png", 4, 382).pic(I + "SettingDlg/SettingDlg.png")
    s.pic(I + "SettingDlg/SettingText_EN.png", 0, 237).pic(I + "SettingDlg/CloseDlgBtn.png", 243, 251)
    s.pic(I + "SettingDlg/MusicBtn.png", -107, 63).pic(I + "SettingDlg/SoundBtn.png", 105, 63).pic(I + "SettingDlg/CloseBtn.png", 109, 59)
    s.pic(I + "SettingDlg/SettingLeftBtn.png", -216, -131).pic(I + "SettingDlg/SettingRightBtn.png", 214, -131).label("English", 0, -129, 34)
    s.write(out)

    # Zone map and stage map.
    s = Screen(pack, "zones").pic(I + "ChooseZonePageBG.jpg").pic(I + "ZoneBtn3.png", 0, 127).pic(I + "ZoneName3KO.png", 0, 388)
    s.pic(I + "ZoneAmount.png", 0, -128).label("050/100", 0, -118, 50, "#512f1a").pic(I + "ZoneSpotlight.png", 0, 345)
    s.pic(I + "AbilityKO.png", -246, -436).pic(I + "BackBtn.png", -310, 510).pic(I + "SkillUpBtn4.png", -246, -378)
    s.pic(I + "MoneyBG.png", 14, -429).label("12345", 18, -431, 32).pic(I + "ZoneLeftBtn.png", -289, -141).pic(I + "ZoneRightBtn.png", 305, -141)
    s.write(out)

    s = Screen(pack, "stages").pic(I + "ChooseZonePageBG.jpg").pic(I + "BackBtn.png", -310, 510).pic(I + "SkillUpBtn2.png", -246, -378)
    s.pic(I + "MoneyBG.png", 14, -429).label("980", 18, -431, 32).pic(I + "PageLeftBtn.png", -240, -203).pic(I + "PageRightBtn.png", 215, -203)
    s.pic(I + "AbilityCN.png", -246, -436).pic(I + "ZoneName2CN.png", 2, -210, scale=0.8)
    for i in range(20):
        s.pic(I + ("YellowBtn.png" if i < 7 else "LockStage.png"), -260 + 130 * (i % 5), 350 - 136 * (i // 5))
    s.pic(I + "Point1.png", -5, 150)
    s.write(out)

    # Character and skill screen, skills tab.
    s = Screen(pack, "skills").pic(I + "CharAndSkillDlg.jpg").pic(I + "CloseCharAndSkillDlgBtn.png", 276, 474)
    s.pic(I + "CharacterTagOffEN.png", -236, 362).pic(I + "SkillTagEN.png", -8, 362).pic(I + "CharSelectTagOffEN.png", 224, 362)
    s.pic(I + "MoneyBG.png", -213, -374).label("2400", -208, -379, 32).pic(I + "SkillBgPic.png", scale=1.1)
    for i in range(3):
        x = -205 + 293 * i
        s.pic(I + "SkillWhiteBg.png", x, -6).pic(I + "SkillPic%d.png" % (i + 1), x, 134).pic(I + "SkillLvBar%d.png" % (i * 3), x, -5)
        s.label("Increase game", x, -92, 18, "black").label("+0 →+5 s", x, -162, 22, "red").pic(I + "EmptyBtn.png", x, -217)
        s.label("1200", x + 20, -218, 30)
    s.write(out)

    s = Screen(pack, "character").pic(I + "CharAndSkillDlg.jpg").pic(I + "CloseCharAndSkillDlgBtn.png", 276, 474)
    s.pic(I + "CharacterTagJP.png", -236, 362).pic(I + "SkillTagOffJP.png", -8, 362).pic(I + "CharSelectTagOffJP.png", 224, 362)
    s.pic(I + "MoneyBG.png", -213, -374).pic(I + "CharPic.png", 0, -13).pic(I + "CharHeadPic5.png", -146, 104)
    s.label("ルパン", 155, 173, 40, "#4b3127").label("収集:ヨーヨー", 162, 78, 24, "#4b3127")
    s.write(out)

    s = Screen(pack, "team").pic(I + "CharAndSkillDlg.jpg").pic(I + "SkillBgPic.png", scale=1.1)
    for i in range(3):
        x = -205 + 293 * i
        s.pic(I + ("CharPinkBg.png" if i == 1 else "CharGreenBg.png"), x, -6).pic(I + "CharSelectPic%d.png" % (i + 1), x, 134)
        s.pic(I + "EmptyBtn.png", x, -217)
    s.write(out)

    # Shop, free coins, message box, briefing, tutorial, zone notice.
    s = Screen(pack, "shop").pic(I + "ChooseZonePageBG.jpg").pic(I + "ShopPage/ShopPage.png").pic(I + "ShopPage/ShopPageTitle_DE.png", 0, 473)
    s.pic(I + "ShopPage/CloseBtnDE.png", 7, -305)
    for y, n in zip((373, 260, 147, 34, -79, -192), ("3000", "9450", "17250", "37500", "121500", "405000")):
        s.pic(I + "ShopPage/Coin%sBtn.png" % n, 2, y)
    s.write(out)

    s = Screen(pack, "freecoins").pic(I + "StartPageBG.jpg").pic(I + "FreeCoinLayer/FreeCoinDlg.png").pic(I + "FreeCoinLayer/TitleEN.png", 0, 481)
    s.pic(I + "FreeCoinLayer/MsgCloceBtn.png", 267, 481).pic(I + "FreeCoinLayer/Share/LikeBtn.png", 0, 369).pic(I + "FreeCoinLayer/Share/ShareBtn2.png", 0, 255)
    for i, n in enumerate(("Hazel", "Alder", "Birch", "Larch", "Cedar")):
        s.pic(I + "FreeCoinLayer/Share/Project%sBtn.png" % n, 0, 141 - 114 * i)
    for k in (0, 2, 3, 4, 5, 6):
        s.label("Download" if k else "Like", 165, 370 - 114 * k, 24, "black")
    s.write(out)

    s = Screen(pack, "message").pic(I + "GamePageBG3-2.png").pic(I + "GamePageBG3-0.png").pic(I + "MsgLayer/MsgLayer.png")
    s.pic(I + "MsgLayer/TitleEN.png", 0, 183).label("Spend 1,500 gold?", 0, 57, 28, "black")
    s.pic(I + "MsgLayer/GoBtnEN.png", -123, -70).pic(I + "MsgLayer/CloseBtnEN.png", 123, -70)
    s.write(out)

    s = Screen(pack, "briefing").pic(I + "GamePageBG3-1.png").pic(I + "GamePageBG3-0.png").pic(I + "EnemyDes/mask_75.png")
    s.pic(I + "EnemyDes/106.png").label("The door is closing.", 0, -120, 26, "black")
    s.write(out)

    s = Screen(pack, "tutorial").pic(I + "GamePageBG3-1.png").pic(I + "GamePageBG3-0.png").pic(I + "TrainingLayer/TrainingBG.png")
    s.pic(I + "TrainingLayer/pic_step0_en.png", 0, 512).pic(I + "TrainingLayer/pic_step1_en.png", -183, 548)
    s.pic(I + "TrainingLayer/ChatSmall.png", 2, 166).pic(I + "TrainingLayer/ChatBoy.png", 189, -43)
    s.pic(I + "TrainingLayer/Finger.png", -153, 426).label("Just find these objects", 2, 186, 26, "black")
    s.label("Touch to continue.", 0, -284, 36, "#ffe032")
    s.write(out)

    s = Screen(pack, "tutorial7").pic(I + "GamePageBG3-1.png").pic(I + "GamePageBG3-0.png").pic(I + "TrainingLayer/TrainingBG.png")
    s.pic(I + "TrainingLayer/ChatBig.png", 2, 249).pic(I + "TrainingLayer/ChatBoy.png", 189, -43)
    s.pic(I + "TrainingLayer/pic_step7a.png", -220, 350).pic(I + "TrainingLayer/pic_step7b.png", -210, 210)
    s.label("Click the gold stack", 60, 350, 24, "black").label("Click the hourglass", 60, 210, 24, "black")
    s.write(out)

    s = Screen(pack, "finish").pic(I + "GamePageBG3-9.png").pic(I + "GamePageBG3-0.png").pic(I + "FinishLayer/FinishLayer.png")
    s.pic(I + "FinishLayer/TitleCN.png", 0, 302).label("已完成此关卡", 0, 159, 36, "#d30000")
    s.pic(I + "FinishLayer/BackBtnCN.png", 0, -129).pic(I + "FinishLayer/gold500.png", 13, 20)
    s.write(out)

    s = Screen(pack, "door").pic(I + "GamePageBG3-4.png")
    for i in range(42):
        x, y = slot(0, i)
        s.pic(I + "ObjectPic/" + objs[(i * 53) % len(objs)], at=(x, y))
    s.pic(I + "Enemy/WoodDoor1.png", at=(360, 900)).pic(I + "Enemy/WoodDoor2.png", at=(360, 300))
    s.pic(I + "GamePageBG3-0.png")
    s.write(out)


if __name__ == "__main__":
    main()
