#!/usr/bin/env python3
"""Every command's exit status means one thing: 0 ok, 1 nothing found, 2 a usage error,
3 a failure of the work (a file or the output that cannot be written).

usage: exit_codes_test.py VERUDA
"""
import os
import subprocess
import sys
import tempfile

VERUDA = os.path.abspath(sys.argv[1])
DAY = ["--date", "2026-06-21"]
MOBILE = ["--place", "Mobile, Mobile River"]

# (arguments, exit status, where the output goes: None for a pipe, or a file name)
CASES = [
    # 0: the question has its answer
    (["events", "--place", "Prattville", *DAY], 0, None),
    (["events", "--lat", "32.47N", "--lon", "86.47W", *DAY, "--format", "json"], 0, None),
    (["times", "--place", "Prattville", *DAY, "--days", "2", "--format", "csv"], 0, None),
    (["month", "--place", "Prattville", "--month", "2026-06"], 0, None),
    (["tide", *MOBILE, *DAY, "--format", "json"], 0, None),
    (["tide", *MOBILE, *DAY, "--extremes", "--format", "ics"], 0, None),
    (["places", "--search", "Mobile"], 0, None),
    (["places"], 0, None),
    (["chart", "--place", "Prattville", *DAY, "--png", "chart.png"], 0, None),
    (["chart", "--place", "Prattville", *DAY, "--format", "text"], 0, None),
    (["print", "--place", "Prattville", *DAY, "--printer", "46", "--output", "out.prn"], 0, None),
    (["help"], 0, None),
    (["help", "times"], 0, None),
    (["times", "--help"], 0, None),
    (["--version"], 0, None),
    # 1: a valid question without an answer
    (["events", "--place", "Nowhere At All", *DAY], 1, None),
    (["times", "--place", "Prattvile", *DAY], 1, None),
    (["tide", "--place", "Prattville", *DAY], 1, None),
    (["tide", "--place", "Prattville", *DAY, "--extremes"], 1, None),
    (["places", "--search", "Xqzx"], 1, None),
    (["chart", "--place", "13,0,99", *DAY, "--png", "chart.png"], 1, None),
    # 2: the command line is wrong
    (["events", "--place", "Prattville", "--date", "02-30"], 2, None),
    (["events", "--place", "Prattville", "--lat", "32.4", "--lon", "-86.4", *DAY], 2, None),
    (["events", "--lat", "32.4", "--lon", "85.92", *DAY], 2, None),
    (["times", "--place", "Prattville", *DAY, "--days", "367"], 2, None),
    (["times", "--place", "Prattville", *DAY, "--format", "xml"], 2, None),
    (["month", "--place", "Prattville", "--month", "2026-13"], 2, None),
    (["tide", *MOBILE, *DAY, "--days", "2"], 2, None),
    (["places", "--bogus"], 2, None),
    (["chart", "--place", "Prattville", *DAY, "--mode", "7"], 2, None),
    (["print", "--place", "Prattville", *DAY, "--printer", "999", "--output", "-"], 2, None),
    (["help", "nosuchcommand"], 2, None),
    (["nosuchcommand"], 2, None),
    (["events", "--place", "Acton", *DAY], 2, None),  # a name two places share
    # 3: the work failed
    (["events", "--place", "Prattville", *DAY], 3, "/dev/full"),
    (["times", "--place", "Prattville", *DAY, "--format", "ics"], 3, "/dev/full"),
    (["month", "--place", "Prattville", "--month", "2026-06", "--format", "json"], 3,
     "/dev/full"),
    (["tide", *MOBILE, *DAY, "--format", "csv"], 3, "/dev/full"),
    (["places", "--format", "csv"], 3, "/dev/full"),
    (["chart", "--place", "Prattville", *DAY, "--png", "no/such/dir/chart.png"], 3, None),
    (["print", "--place", "Prattville", *DAY, "--printer", "46", "--output", "no/such/x.prn"],
     3, None),
]


def main():
    env = {k: v for k, v in os.environ.items()
           if k not in ("VERUDA_YEAR", "VERUDA_TODAY", "VERUDA_GRAPHICS")}
    bad = 0
    with tempfile.TemporaryDirectory() as home:
        env["HOME"] = home
        env["XDG_CONFIG_HOME"] = os.path.join(home, ".config")
        os.chdir(home)
        for args, want, sink in CASES:
            out = open(sink, "wb") if sink else subprocess.PIPE
            try:
                r = subprocess.run([VERUDA, *args], stdout=out, stderr=subprocess.PIPE,
                                   stdin=subprocess.DEVNULL, env=env, timeout=120)
            finally:
                if sink:
                    out.close()
            err = r.stderr.decode(errors="replace")
            problems = []
            if r.returncode != want:
                problems.append(f"exit {r.returncode}, want {want}")
            # A refusal says why on standard error; a success is silent there.
            if want != 0 and not err.strip():
                problems.append("no message on standard error")
            if want == 0 and err.strip() and args[0] not in ("places",):
                problems.append(f"standard error: {err.strip()[:120]}")
            if problems:
                bad += 1
                print(f"{' '.join(args)}{' > ' + sink if sink else ''}: {'; '.join(problems)}"
                      f"\n    {err.strip()[:200]}")
    print(f"{len(CASES) - bad} of {len(CASES)} exit statuses as the table says")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
