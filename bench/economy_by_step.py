#!/usr/bin/env python3
"""Customers served and money earned at a coarse game step against the window's 1/60 s.

Plays the same stage for the same game minutes over several seeds at each step, from a new
save each time, and prints the medians side by side with their difference. A coarse step
passes when both medians stay within the tolerance (3 % unless told). Several coarse steps
(`--step 1/30,1/20,1/15`) share one set of reference runs; the exit status is 0 when every
one of them passes.

    bench/economy_by_step.py [--binary build/release/src/app/sushi-harbor] [--step 1/20]
                             [--stage 1] [--minutes 60] [--seeds 1-10] [--jobs 4]
"""
import argparse
import concurrent.futures
import json
import os
import statistics
import subprocess
import sys
import tempfile


ASSETS = []


def run(binary, stage, minutes, seed, step):
    """One headless run from a new save; step None: the sim's default."""
    with tempfile.TemporaryDirectory(prefix="sh-economy-") as data:
        cmd = [binary, "sim", "--stage", str(stage), "--minutes", str(minutes), "--seed", str(seed),
               "--json", "--quiet", "--data-dir", data]
        if step is not None:
            cmd += ["--step", step]
        cmd += ASSETS
        out = subprocess.run(cmd, check=True, capture_output=True, text=True).stdout
    return json.loads(out.strip().splitlines()[-1])


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--binary", default=os.path.join(here, "..", "build", "release", "src", "app", "sushi-harbor"))
    p.add_argument("--step", default=None, help="the coarse step (default: the sim's own default)")
    p.add_argument("--reference", default="1/60")
    p.add_argument("--stage", type=int, default=1)
    p.add_argument("--minutes", type=float, default=60)
    p.add_argument("--seeds", default="1-10")
    p.add_argument("--jobs", type=int, default=4)
    p.add_argument("--tolerance", type=float, default=3.0, help="percent")
    p.add_argument("--assets", default=None, help="the assets folder (default: the binary's own)")
    a = p.parse_args()
    if a.assets:
        ASSETS[:] = ["--assets", a.assets]
    lo, _, hi = a.seeds.partition("-")
    seeds = list(range(int(lo), int(hi or lo) + 1))
    coarse_steps = a.step.split(",") if a.step else ["default"]
    steps = [a.reference] + [s for s in coarse_steps if s != a.reference]
    results = {s: {} for s in steps}
    with concurrent.futures.ThreadPoolExecutor(max_workers=a.jobs) as pool:
        futures = {}
        for s in steps:
            for seed in seeds:
                step = None if s == "default" else s
                futures[pool.submit(run, a.binary, a.stage, a.minutes, seed, step)] = (s, seed)
        for f in concurrent.futures.as_completed(futures):
            s, seed = futures[f]
            results[s][seed] = f.result()

    def med(s, key):
        return statistics.median(results[s][seed][key] for seed in seeds)

    def speed(s):
        return statistics.median(results[s][seed]["gameSeconds"] / results[s][seed]["realSeconds"] for seed in seeds)

    def step_name(s):
        """The step as given; the sim's default says which step it took (its summary has it)."""
        taken = results[s][seeds[0]].get("step")
        if s != "default" or not taken:
            return s
        return f"1/{round(1 / taken)}" if abs(1 / taken - round(1 / taken)) < 1e-6 else f"{taken:g}"

    all_ok = True
    for coarse in coarse_steps:
        print(f"stage {a.stage}, {a.minutes:g} game minutes, seeds {seeds[0]}-{seeds[-1]}, medians")
        print(f"{'':18}{'step ' + a.reference:>14}{'step ' + step_name(coarse):>14}{'difference':>12}")
        ok = True
        for key, label in (("customersServed", "customers served"), ("moneyEarned", "money earned"),
                           ("money", "money at the end"), ("stageLevel", "stage level")):
            ref, got = med(a.reference, key), med(coarse, key)
            diff = 100.0 * (got - ref) / ref if ref else 0.0
            if key in ("customersServed", "moneyEarned") and abs(diff) > a.tolerance:
                ok = False
            print(f"{label:18}{ref:>14g}{got:>14g}{diff:>11.1f}%")
        print(f"{'x real time':18}{speed(a.reference):>14.0f}{speed(coarse):>14.0f}")
        for seed in seeds:
            r, c = results[a.reference][seed], results[coarse][seed]
            print(f"  seed {seed:>2}: served {r['customersServed']:>4} / {c['customersServed']:<4} "
                  f"earned {r['moneyEarned']:>7} / {c['moneyEarned']:<7} level {r['stageLevel']} / {c['stageLevel']}")
        print("within tolerance" if ok else f"OUTSIDE the {a.tolerance:g} % tolerance")
        print()
        all_ok = all_ok and ok
    return 0 if all_ok else 1


if __name__ == "__main__":
    sys.exit(main())
