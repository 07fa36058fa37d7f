#!/usr/bin/env python3
"""`veruda serve` as a user meets it: the server on a free port, headless Chromium through
the picker, a search, the day, the next day and the month, the texts checked against
`veruda times --format json` of the same day; screenshots at phone and desktop width; the
feed read back by icalendar and answered 304 on repeat; hostile requests on a raw socket
refused with a 4xx while the server goes on; SIGTERM in the middle of a request.

usage: serve_in_chromium.py VERUDA ARTIFACT_DIR
"""
import json
import os
import re
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time
import urllib.error
import urllib.request

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support import expected_conditions
from selenium.webdriver.support.ui import WebDriverWait

VERUDA, ARTIFACTS = sys.argv[1], sys.argv[2]
os.makedirs(ARTIFACTS, exist_ok=True)
# Never hang: the whole run is bounded, whatever blocks.
signal.signal(signal.SIGALRM, lambda *_: sys.exit("serve_in_chromium: timed out"))
signal.alarm(150)

work = tempfile.mkdtemp(prefix="veruda-serve-")  # no profile of the checkout's
log_path = os.path.join(ARTIFACTS, "serve-access.log")
log = open(log_path, "wb")
server = subprocess.Popen([VERUDA, "serve", "--port", "0"], cwd=work, stdout=subprocess.PIPE,
                          stderr=log)
first_line = server.stdout.readline().decode()
match = re.search(r"http://127\.0\.0\.1:(\d+)/", first_line)
assert match, f"no address in the start-up line: {first_line!r}"
assert "this machine only" in first_line, first_line
PORT = int(match.group(1))


def stop_server_at_exit():
    if server.poll() is None:
        server.kill()


import atexit  # noqa: E402

atexit.register(stop_server_at_exit)
BASE = f"http://127.0.0.1:{PORT}"
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what, file=sys.stderr)


def cli_day(date, place="Prattville"):
    out = subprocess.run([VERUDA, "times", "--place", place, "--date", date, "--format", "json"],
                         cwd=work, capture_output=True, check=True, timeout=30).stdout
    return json.loads(out)["days"][0]


def hhmm(iso):
    return "—" if iso is None else iso[11:16]


def check_day_page(driver, date, place="Prattville"):
    """The page's texts against the command line's JSON of the same day."""
    day = cli_day(date, place)
    text = lambda id_: driver.find_element(By.ID, id_).text.strip()
    check(date in text("date"), f"{date}: the page shows {text('date')}")
    for id_, key in [("sunrise", "sunrise"), ("sunset", "sunset"), ("moonrise", "moonrise"),
                     ("moonset", "moonset")]:
        check(text(id_) == hhmm(day[key]), f"{date} {id_}: page {text(id_)}, json {day[key]}")
    majors = ", ".join(f"{hhmm(p['start'])}–{hhmm(p['end'])}" for p in day["majors"]) or "—"
    check(text("majors") == majors, f"{date} majors: page {text('majors')}, json {majors}")
    check(text("score") == f"{day['rating']['score']:.1f}",
          f"{date} score: page {text('score')}, json {day['rating']['score']}")
    twilight = text("twilight")
    for key in ["civilDawn", "civilDusk", "nauticalDawn", "nauticalDusk"]:
        if day["twilight"][key]:
            check(hhmm(day["twilight"][key]) in twilight, f"{date} {key}: page {twilight}")
    reasons = [li.text for li in driver.find_elements(By.CSS_SELECTOR, "#reasons li")]
    check(reasons == [r["text"] for r in day["reasons"]], f"{date} reasons {reasons}")
    stars = driver.find_element(By.CSS_SELECTOR, "#rating .stars").text
    check(stars.count("★") == day["rating"]["stars"], f"{date} stars {stars}")
    check(len(driver.find_elements(By.CSS_SELECTOR, "svg.curve polyline")) >= 1, "no curve")
    return day


def fits(driver, width):
    scroll = driver.execute_script("return document.documentElement.scrollWidth")
    check(scroll <= width, f"the page is {scroll} px wide in a {width} px window")


def screenshot(driver, width, name):
    driver.set_window_size(width, 900)
    height = driver.execute_script("return document.documentElement.scrollHeight")
    driver.set_window_size(width, min(height + 100, 6000))
    path = os.path.join(ARTIFACTS, name)
    driver.save_screenshot(path)
    print("screenshot:", path)


options = Options()
for argument in ["--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                 "--window-size=1280,900", f"--user-data-dir={work}/chromium"]:
    options.add_argument(argument)
options.binary_location = "/usr/bin/chromium"
driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
driver.set_page_load_timeout(30)
try:
    # The picker, a search, the day it leads to.
    driver.get(BASE + "/")
    search = driver.find_element(By.NAME, "search")
    search.send_keys("Prattvile")
    search.submit()
    WebDriverWait(driver, 20).until(
        expected_conditions.presence_of_element_located((By.ID, "search-results")))
    results = driver.find_elements(By.CSS_SELECTOR, "#search-results a")
    check(any(a.text.startswith("Prattville,") for a in results),
          f"the search lists {[a.text for a in results]}")
    next(a for a in results if a.text.startswith("Prattville,")).click()
    WebDriverWait(driver, 20).until(lambda d: "/place/prattville/" in d.current_url)
    check(driver.find_element(By.ID, "place").text == "Prattville", "not Prattville's day")
    today = re.search(r"\d{4}-\d\d-\d\d", driver.find_element(By.ID, "date").text).group(0)
    check_day_page(driver, today)
    # The next day, and its month.
    driver.find_element(By.ID, "next-day").click()
    WebDriverWait(driver, 20).until(lambda d: today not in d.current_url)
    tomorrow = re.search(r"/(\d{4}-\d\d-\d\d)$", driver.current_url).group(1)
    check(tomorrow != today, "the next day is the same day")
    check_day_page(driver, tomorrow)
    driver.find_element(By.ID, "month-link").click()
    cells = driver.find_elements(By.CSS_SELECTOR, "#calendar a[data-date]")
    check(tomorrow in [c.get_attribute("data-date") for c in cells], "the month lacks the day")
    check(len(cells) >= 28, f"the month has {len(cells)} days")
    next(c for c in cells if c.get_attribute("data-date") == tomorrow).click()
    WebDriverWait(driver, 20).until(lambda d: d.current_url.endswith(tomorrow))
    check(driver.current_url.endswith("/place/prattville/" + tomorrow), driver.current_url)

    # The plain form with an explicit day, at a coastal station, at both widths.
    driver.get(BASE + "/")
    driver.find_element(By.NAME, "place").send_keys("Mobile, Mobile River")
    driver.execute_script("document.querySelector('input[name=date]').value='2027-03-14'")
    driver.find_element(By.CSS_SELECTOR, "form[action='/day'] button").click()
    WebDriverWait(driver, 20).until(lambda d: "/day?" in d.current_url)
    check_day_page(driver, "2027-03-14", "Mobile, Mobile River")
    check(len(driver.find_elements(By.CSS_SELECTOR, "#tides tr")) >= 3, "no tides on the day")
    datum = driver.find_element(By.ID, "datum").text
    check("(NOAA 8737048)" in datum and "Mean Lower Low Water (MLLW)" in datum, "datum: " + datum)
    chart = driver.find_element(By.ID, "chart")
    check(driver.execute_script("return arguments[0].naturalWidth", chart) == 640,
          "the chart did not load")
    screenshot(driver, 1280, "day-desktop.png")
    driver.set_window_size(360, 800)
    fits(driver, 360)
    screenshot(driver, 360, "day-phone.png")
    driver.get(BASE + "/place/prattville/2027-03")
    fits(driver, 360)
    screenshot(driver, 360, "month-phone.png")
    # Inland: the nearest station and how far it is.
    driver.get(BASE + "/place/prattville/2027-03-14")
    datum = driver.find_element(By.ID, "datum").text
    check(datum.startswith("No tides: the nearest station") and " km away" in datum,
          "inland: " + datum)
    fits(driver, 360)
    screenshot(driver, 360, "prattville-phone.png")
    # A place on the water has its NOAA station's tides, named with its distance, and the
    # station's own page a click away.
    driver.get(BASE + "/place/orange-beach/2027-03-14")
    check(len(driver.find_elements(By.CSS_SELECTOR, "#tides tr")) >= 3, "no tides at Orange Beach")
    datum = driver.find_element(By.ID, "datum")
    check("Alabama Point, Perdido Pass" in datum.text and "km away" in datum.text,
          "Orange Beach: " + datum.text)
    datum.find_element(By.TAG_NAME, "a").click()
    WebDriverWait(driver, 20).until(lambda d: "/station/8730667/2027-03-14" in d.current_url)
    check(len(driver.find_elements(By.CSS_SELECTOR, "#tides-2027-03-14 tr")) >= 3,
          "no tides on the station's page")
    check(len(driver.find_elements(By.CSS_SELECTOR, "svg.curve polyline")) == 1, "no tide curve")
    fits(driver, 360)
    screenshot(driver, 360, "station-phone.png")
    # The browser's dark preference gives the dark colours.
    driver.execute_cdp_cmd("Emulation.setEmulatedMedia",
                           {"features": [{"name": "prefers-color-scheme", "value": "dark"}]})
    driver.get(BASE + "/place/mobile-mobile-river/2027-03-14")
    background = driver.execute_script(
        "return getComputedStyle(document.body).backgroundColor")
    check(background == "rgb(16, 21, 28)", f"dark background {background}")
    screenshot(driver, 360, "day-phone-dark.png")
finally:
    driver.quit()

# The feed: a real iCalendar parser reads it, a repeat with its ETag gets 304.
from icalendar import Calendar  # noqa: E402

with urllib.request.urlopen(BASE + "/feed/prattville.ics?alarm=15", timeout=30) as response:
    check(response.status == 200, "the feed")
    tag = response.headers["ETag"]
    modified = response.headers["Last-Modified"]
    body = response.read()
calendar = Calendar.from_ical(body)
events = [c for c in calendar.walk("VEVENT")]
check(len(events) > 373 * 3, f"the feed has {len(events)} events")
alarms = [c for c in calendar.walk("VALARM")]
check(alarms and all(str(a["TRIGGER"].to_ical(), "ascii") == "-PT15M" for a in alarms),
      f"{len(alarms)} alarms")
check(len({str(e["UID"]) for e in events}) == len(events), "UIDs repeat")
for headers in [{"If-None-Match": tag}, {"If-Modified-Since": modified}]:
    request = urllib.request.Request(BASE + "/feed/prattville.ics?alarm=15", headers=headers)
    try:
        urllib.request.urlopen(request, timeout=30)
        check(False, f"no 304 for {headers}")
    except urllib.error.HTTPError as error:
        check(error.code == 304, f"{error.code} for {headers}")


def raw(request_bytes):
    """The status of one raw request, or 0 when the server closed without one."""
    with socket.create_connection(("127.0.0.1", PORT), timeout=10) as s:
        s.sendall(request_bytes)
        reply = b""
        while b"\r\n" not in reply:
            chunk = s.recv(4096)
            if not chunk:
                break
            reply += chunk
    found = re.match(rb"HTTP/1\.[01] (\d{3})", reply)
    return int(found.group(1)) if found else 0


hostile = {
    "overlong URL": b"GET /day?place=" + b"a" * 10000 + b" HTTP/1.1\r\nHost: x\r\n\r\n",
    "bad date": b"GET /day?place=Prattville&date=2027-02-30 HTTP/1.1\r\nHost: x\r\n\r\n",
    "../": b"GET /place/../../etc/passwd HTTP/1.1\r\nHost: x\r\n\r\n",
    "../ escaped": b"GET /static/..%2f..%2fetc%2fpasswd HTTP/1.1\r\nHost: x\r\n\r\n",
    "10,000-day range": b"GET /api/v1/times?place=Prattville&days=10000 HTTP/1.1\r\nHost: x\r\n\r\n",
    "NUL byte": b"GET /day?place=Pratt\x00ville HTTP/1.1\r\nHost: x\r\n\r\n",
    "NUL escaped": b"GET /day?place=Pratt%00ville HTTP/1.1\r\nHost: x\r\n\r\n",
    "script tag": b"GET /day?place=%3Cscript%3Ealert(1)%3C/script%3E HTTP/1.1\r\nHost: x\r\n\r\n",
    "many headers": b"GET / HTTP/1.1\r\n" + b"".join(b"X-%d: y\r\n" % i for i in range(200)) +
                    b"\r\n",
    "a body": b"POST /day HTTP/1.1\r\nHost: x\r\nContent-Length: 100000\r\n\r\n" + b"x" * 100000,
}
for name, request_bytes in hostile.items():
    status = raw(request_bytes)
    check(400 <= status < 500, f"{name}: status {status}")
check(raw(b"GET / HTTP/1.1\r\nHost: x\r\n\r\n") == 200, "the server stopped serving")

# SIGTERM while a year's feed is being made: that answer still comes whole, then it stops.
answer = {}


def slow():
    try:
        with urllib.request.urlopen(BASE + "/feed.ics?place=Mobile,+Mobile+River",
                                    timeout=30) as r:
            answer["status"], answer["body"] = r.status, r.read()
    except Exception as error:  # noqa: BLE001
        answer["error"] = repr(error)


worker = threading.Thread(target=slow)
worker.start()
time.sleep(0.02)
server.send_signal(signal.SIGTERM)
worker.join(30)
check(answer.get("status") == 200 and answer["body"].rstrip().endswith(b"END:VCALENDAR"),
      f"the request in flight: {answer.get('error') or answer.get('status')}")
try:
    check(server.wait(10) == 0, f"exit status {server.returncode}")
except subprocess.TimeoutExpired:
    server.kill()
    check(False, "SIGTERM did not stop the server")
check(b"stopped serving" in server.stdout.read(), "no last line")
log.close()

lines = open(log_path, "rb").read().splitlines()
check(len(lines) >= 20, f"{len(lines)} access-log lines")
check(all(all(32 <= b < 127 for b in line) for line in lines), "a raw byte in the access log")
refused = [line for line in lines if re.search(rb'" 4\d\d ', line)]
check(len(refused) >= len(hostile), f"{len(refused)} refusals in the log")
if failures:
    sys.exit(f"{len(failures)} checks failed")
print("serve_in_chromium: all checks passed")
