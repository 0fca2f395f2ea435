"""Music and sound effects, synthesised with sox so they can be made again
exactly (the noise generator is seeded with -R)."""

import os
import subprocess

# path under "sound/": sox synth arguments (length, then the sound).
EFFECTS = {
    "effect/background/bgm_environment_main.mp3": "3.0 brownnoise vol 0.15 lowpass 600",
    "effect/background/bgm_environment_chicken.mp3": "0.5 square 900-1300 vol 0.2 tremolo 12",
    "effect/background/bgm_environment_cow.mp3": "1.0 sawtooth 140-110 vol 0.3 lowpass 800",
    "effect/background/bgm_environment_pig.mp3": "0.6 square 220-180 vol 0.2 tremolo 20",
    "effect/Crop/crop_harvest.mp3": "0.25 pinknoise vol 0.3 highpass 2000 fade 0 0.25 0.2",
    "effect/General_sfx/general_coin_increase.mp3": "0.3 sine 1300-1900 vol 0.3 fade 0 0.3 0.2",
    "effect/General_sfx/general_xp_increase.mp3": "0.35 sine 600-1200 vol 0.3 fade 0 0.35 0.2",
    "effect/General_sfx/general_levelup.mp3": "0.8 triangle 500-1500 vol 0.35 tremolo 8",
    "effect/General_sfx/general_fly_to_storage.mp3": "0.3 sine 900-400 vol 0.3 fade 0 0.3 0.2",
    "effect/General_sfx/general_high.mp3": "0.2 sine 1500 vol 0.3 fade 0 0.2 0.1",
    "effect/General_sfx/general_low.mp3": "0.2 sine 400 vol 0.3 fade 0 0.2 0.1",
    "effect/Remove/remove_pond.mp3": "0.6 brownnoise vol 0.4 lowpass 900 fade 0 0.6 0.4",
    "effect/Remove/remove_stone.mp3": "0.5 brownnoise vol 0.5 lowpass 400 fade 0 0.5 0.4",
    "effect/Remove/remove_tree.mp3": "0.7 pinknoise vol 0.4 lowpass 1500 fade 0 0.7 0.5",
    "effect/Tap_On/tap_on_chicken.mp3": "0.2 square 1100-1500 vol 0.2",
    "effect/Tap_On/tap_on_construction.mp3": "0.15 square 300 vol 0.3 fade 0 0.15 0.1",
    "effect/Tap_On/tap_on_cow.mp3": "0.5 sawtooth 150-120 vol 0.3 lowpass 700",
    "effect/Tap_On/tap_on_crop_sickle.mp3": "0.2 whitenoise vol 0.2 highpass 3000 fade 0 0.2 0.15",
    "effect/Tap_On/tap_on_farmplot.mp3": "0.15 brownnoise vol 0.4 lowpass 500",
    "effect/Tap_On/tap_on_machine.mp3": "0.2 square 200-260 vol 0.25",
    "effect/Tap_On/tap_on_machine_collectproduct.mp3": "0.25 sine 800-1400 vol 0.3",
    "effect/Tap_On/tap_on_machine_product_icon.mp3": "0.1 sine 1000 vol 0.3",
    "effect/Tap_On/tap_on_pig.mp3": "0.3 square 260-200 vol 0.2 tremolo 25",
    "effect/Tap_On/tap_on_pond.mp3": "0.25 sine 500-900 vol 0.3 fade 0 0.25 0.2",
    "effect/Tap_On/tap_on_stone.mp3": "0.12 brownnoise vol 0.5 lowpass 700",
    "effect/Tap_On/tap_on_treebush.mp3": "0.3 pinknoise vol 0.3 bandpass 2000 1000",
    "effect/Truck_order/truck_collect_order.mp3": "0.3 sine 700-1400 vol 0.3",
    "effect/Truck_order/truck_engine_depart.mp3": "1.0 sawtooth 60-120 vol 0.3 lowpass 500",
    "effect/Truck_order/truck_engine_return.mp3": "1.0 sawtooth 120-60 vol 0.3 lowpass 500",
    "effect/Truck_order/truck_send_order.mp3": "0.3 sine 1400-700 vol 0.3",
    "effect/Truck_order/truck_start_horn.mp3": "0.4 square 440 vol 0.25",
}

# A short tune in C major, one note a quarter second, looped by the game.
MELODY = ["C4", "E4", "G4", "E4", "F4", "A4", "C5", "A4", "G4", "E4", "D4", "G4", "C4", "E4", "G4", "C5"]


def sox(args, out):
    os.makedirs(os.path.dirname(out), exist_ok=True)
    subprocess.run(["sox", "-R", "-n", "-r", "22050", "-c", "1", "-C", "64", out, "synth"] + args.split(),
                   check=True)


def write_all(root):
    for path, args in EFFECTS.items():
        sox(args, os.path.join(root, "sound", path))
    # One short file per note, joined end to end into the tune.
    tmp = []
    folder = os.path.join(root, "sound", "bgm")
    os.makedirs(folder, exist_ok=True)
    for i, note in enumerate(MELODY):
        part = os.path.join(folder, ".note%02d.wav" % i)
        subprocess.run(["sox", "-R", "-n", "-r", "22050", "-c", "1", part, "synth", "0.25", "pluck", note,
                        "vol", "0.4", "fade", "0", "0.25", "0.1"], check=True)
        tmp.append(part)
    subprocess.run(["sox", "-R"] + tmp + ["-C", "64", os.path.join(folder, "bgm.mp3")], check=True)
    for part in tmp:
        os.remove(part)
