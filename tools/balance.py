"""The balance report: every player profile plays the career from a fresh save, with and
without spending, over several seeds; the results go to docs/balance.md and docs/balance.png.

    balance.py GAME_BINARY [--seeds 1,2,3] [--jobs N] [--out docs]

Each career is one headless run of the game (`--player NAME --career`), whose log carries one
"result: {...}" line per level played. Runs are independent, so they go side by side.
"""

import argparse
import concurrent.futures
import json
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = pathlib.Path(__file__).resolve().parent.parent
LEVELS = 30
# A career that has not ended by then is stopped: far beyond the few hours of game time the
# thirty levels take.
CAREER_SECONDS = 40000


def play(binary, work, profile, spending, seed):
    folder = work / f"{profile}-{'spend' if spending else 'none'}-{seed}"
    folder.mkdir(parents=True)
    log = folder / "log.txt"
    args = [binary, "--headless", "--player", profile, "--career", "--seed", str(seed),
            "--save-dir", str(folder / "save"), "--log", str(log),
            "--seconds", str(CAREER_SECONDS)]
    if not spending:
        args.append("--no-spending")
    done = subprocess.run(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if done.returncode != 0:
        raise SystemExit(f"balance: {' '.join(args)} failed: {done.stderr.strip()}")
    results = []
    with open(log, encoding="utf-8") as lines:
        for line in lines:
            if line.startswith("result: "):
                results.append(json.loads(line[len("result: "):]))
    return results


def goal_text(level):
    parts = []
    if level["isHeart"]:
        parts.append(f"{level['careerHearts']} hearts")
    elif level["isPlates"]:
        parts.append(f"{level['careerPlates']} plates")
    else:
        parts.append(f"${level['careerGoalBallance']}")
    if level["isTime"]:
        parts.append(f"{level['careerAvailableTime']} s")
    if level["isCustomers"]:
        parts.append(f"{level['careerAvailableCustomers']} customers")
    return ", ".join(parts)


def three_star_mark(level):
    """What the level's third star asks: the goal plus two sevenths (money) or sixths."""
    if level["isHeart"]:
        g, step = level["careerHearts"], 6
    elif level["isPlates"]:
        g, step = level["careerPlates"], 6
    else:
        g, step = level["careerGoalBallance"], 7
    return g + (g // step) * 2


class Career:
    """One career's results, by level: the tries, the last try's stars, earnings and coins."""

    def __init__(self, results):
        self.levels = {}
        for r in results:
            self.levels.setdefault(r["level"], []).append(r)

    def tries(self, n):
        return self.levels.get(n, [])

    def won(self, n):
        t = self.tries(n)
        return bool(t) and t[-1]["won"]

    def stars(self, n):
        return self.tries(n)[-1]["stars"] if self.won(n) else 0

    def losses(self, n):
        return sum(1 for r in self.tries(n) if not r["won"])

    def total_won(self):
        return sum(1 for n in range(1, LEVELS + 1) if self.won(n))

    def total_three(self):
        return sum(1 for n in range(1, LEVELS + 1) if self.stars(n) == 3)


def mean(values):
    values = list(values)
    return sum(values) / len(values) if values else 0


def cell(career, n):
    """Seed-1 table cell: stars (or a cross) after any lost tries, and the earnings."""
    tries = career.tries(n)
    if not tries:
        return "-"
    lost = "L" * career.losses(n)
    mark = f"{career.stars(n)}★" if career.won(n) else "✗"
    return f"{lost}{mark} {tries[-1]['earned']}"


def write_markdown(path, levels, runs, profiles, seeds, seconds):
    kinds = [(p, s) for p in profiles for s in (False, True)]
    name = lambda p, s: f"{p} {'spending' if s else 'no spending'}"
    out = []
    out.append("# Balance report\n")
    out.append("Every player profile of `data/players.json` plays the career from a fresh save, "
               "buying nothing (no spending) or buying upgrades and taking boosts as its "
               "profile says (spending); a lost level is played again, up to three tries, "
               "and the career ends at a level lost three times. Made by `tools/balance.sh` "
               f"with seeds {', '.join(map(str, seeds))} in {seconds:.0f} s.\n")
    out.append("## Summary\n")
    out.append("| player | levels won (each seed) | 3 stars (each seed) | lost tries from level 20 |")
    out.append("|---|---|---|---|")
    for p, s in kinds:
        cs = [runs[(p, s, seed)] for seed in seeds]
        won = ", ".join(str(c.total_won()) for c in cs)
        three = ", ".join(str(c.total_three()) for c in cs)
        late = ", ".join(str(sum(c.losses(n) for n in range(20, LEVELS + 1))) for c in cs)
        out.append(f"| {name(p, s)} | {won} | {three} | {late} |")
    out.append("")
    out.append(f"## Seed {seeds[0]}, every level\n")
    out.append("Each cell: L for each lost try, then the stars of the last try (✗: lost three "
               "times) and the money earned in it.\n")
    out.append("| level | goal | 3 stars at | " + " | ".join(name(p, s) for p, s in kinds) + " |")
    out.append("|---|---|---|" + "---|" * len(kinds))
    for n in range(1, LEVELS + 1):
        level = levels[n - 1]
        cells = [cell(runs[(p, s, seeds[0])], n) for p, s in kinds]
        out.append(f"| {n} | {goal_text(level)} | {three_star_mark(level)} | " +
                   " | ".join(cells) + " |")
    out.append("")
    for p, s in kinds:
        out.append(f"## {name(p, s)}, all seeds\n")
        out.append("Means over the seeds that reached the level: the money earned in its last "
                   "try, the coins banked after it (the wallet), the coins spent on upgrades "
                   "before it; stars and lost tries per seed.\n")
        out.append("| level | goal | earned | stars | lost tries | coins banked | spent |")
        out.append("|---|---|---|---|---|---|---|")
        for n in range(1, LEVELS + 1):
            cs = [runs[(p, s, seed)] for seed in seeds]
            reached = [c for c in cs if c.tries(n)]
            if not reached:
                out.append(f"| {n} | {goal_text(levels[n - 1])} | - | - | - | - | - |")
                continue
            earned = mean(c.tries(n)[-1]["earned"] for c in reached)
            coins = mean(c.tries(n)[-1]["coins"] for c in reached)
            spent = mean(sum(r["spent"] for r in c.tries(n)) for c in reached)
            stars = ", ".join(str(c.stars(n)) if c.won(n) else ("✗" if c.tries(n) else "-")
                              for c in cs)
            losses = ", ".join(str(c.losses(n)) for c in cs)
            out.append(f"| {n} | {goal_text(levels[n - 1])} | {earned:.0f} | {stars} | "
                       f"{losses} | {coins:.0f} | {spent:.0f} |")
        out.append("")
    path.write_text("\n".join(out), encoding="utf-8")


def write_picture(path, runs, profiles, seeds):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    colours = {"expert": "#c0392b", "skilled": "#2471a3", "casual": "#229954"}
    fig, ax = plt.subplots(figsize=(11, 5.2), dpi=110)
    levels = list(range(1, LEVELS + 1))
    for i, p in enumerate(profiles):
        for s in (False, True):
            cs = [runs[(p, s, seed)] for seed in seeds]
            stars = [mean(c.stars(n) for c in cs) for n in levels]
            ax.plot(levels, stars, color=colours.get(p, f"C{i}"), linestyle="-" if s else "--",
                    marker="o" if s else "s", markersize=4, linewidth=1.6,
                    label=f"{p}, {'spending' if s else 'no spending'}")
    ax.set_xlabel("level")
    ax.set_ylabel(f"stars (mean of seeds {', '.join(map(str, seeds))}; 0 = lost or not reached)")
    ax.set_xticks(levels)
    ax.set_yticks([0, 1, 2, 3])
    ax.set_ylim(-0.1, 3.2)
    ax.grid(True, alpha=0.3)
    ax.legend(loc="lower left", fontsize=8, ncol=3)
    ax.set_title("Stars per level, by player and spending")
    fig.tight_layout()
    fig.savefig(path)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("binary")
    parser.add_argument("--seeds", default="1,2,3")
    parser.add_argument("--jobs", type=int, default=max(1, (os.cpu_count() or 2) // 2))
    parser.add_argument("--out", default=str(ROOT / "docs"))
    args = parser.parse_args()
    try:
        seeds = [int(s) for s in args.seeds.split(",")]
    except ValueError:
        raise SystemExit(f"balance: --seeds needs numbers separated by commas, got '{args.seeds}'")
    levels = json.loads((ROOT / "data" / "levels.json").read_text())["levels"]
    profiles = [p["name"] for p in json.loads((ROOT / "data" / "players.json").read_text())["players"]]
    out = pathlib.Path(args.out)
    out.mkdir(parents=True, exist_ok=True)

    began = time.monotonic()
    work = pathlib.Path(tempfile.mkdtemp(prefix="grillvane-balance-"))
    try:
        jobs = [(p, s, seed) for p in profiles for s in (False, True) for seed in seeds]
        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            played = pool.map(lambda j: play(args.binary, work, *j), jobs)
            runs = {j: Career(r) for j, r in zip(jobs, played)}
    finally:
        shutil.rmtree(work, ignore_errors=True)
    seconds = time.monotonic() - began
    write_markdown(out / "balance.md", levels, runs, profiles, seeds, seconds)
    write_picture(out / "balance.png", runs, profiles, seeds)
    print(f"balance: {len(jobs)} careers in {seconds:.1f} s; wrote {out / 'balance.md'} and "
          f"{out / 'balance.png'}")


if __name__ == "__main__":
    sys.exit(main())
