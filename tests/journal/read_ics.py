#!/usr/bin/env python3
"""Reads an iCalendar file with the icalendar package and prints its events as JSON, one object per event.

An independent reader for the tests of the calendar writer: it unfolds, unescapes and parses by itself.
"""
import json
import sys

import icalendar


def main(path):
    with open(path, "rb") as handle:
        calendar = icalendar.Calendar.from_ical(handle.read())
    events = []
    for event in calendar.walk("VEVENT"):
        events.append({
            "uid": str(event.get("uid")),
            "summary": str(event.get("summary")),
            "description": str(event.get("description")),
            "start": event.decoded("dtstart").isoformat(),
            "end": event.decoded("dtend").isoformat(),
            "stamp": event.decoded("dtstamp").isoformat(),
            "alarms": [{"action": str(alarm.get("action")), "trigger": str(alarm.decoded("trigger")),
                        "description": str(alarm.get("description"))} for alarm in event.walk("VALARM")],
        })
    json.dump({"prodid": str(calendar.get("prodid")), "version": str(calendar.get("version")), "events": events},
              sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main(sys.argv[1])
