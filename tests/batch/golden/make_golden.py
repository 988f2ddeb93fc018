#!/usr/bin/env python3
"""Writes the golden recoder cases: a source and the log expected from it.

The expected logs come from this second, independent recoding written in
Python for the spherical scheme (code -1), whose formulas are short enough to
restate here: Theta/Phi/r from a vector for CLSF files, the vector from
Theta (A) and Phi (B) for NC programs. Run it from this folder after changing
a case; the C++ test then compares the recoders' logs with these byte for byte.
"""
import math
import os
import re

D = 0.017453292222222222
EPS = 1e-6
FULL_TURN = 4.0 * math.asin(1.0)
SEPARATOR = b"$$ " + b"=" * 69
# A number as strtod reads it (decimal forms only), after "%lf"'s blanks.
NUMBER = re.compile(rb"[ \t\n\v\f\r]*([+-]?(?:[0-9]+\.?[0-9]*|\.[0-9]+)(?:[eE][+-]?[0-9]+)?)")


def fixed8(value):
    return b"%.8f" % value


def scan(text, count):
    values, position = [], 0
    for _ in range(count):
        match = NUMBER.match(text, position)
        if not match:
            break
        values.append(float(match.group(1)))
        position = match.end()
    return values


def split_lines(data):
    """(line, has_line_end) pairs: CR LF is one line end, a lone CR a character."""
    pieces = data.split(b"\n")
    lines = [(p[:-1] if p.endswith(b"\r") else p, True) for p in pieces[:-1]]
    if pieces[-1]:
        lines.append((pieces[-1], False))
    return lines


def wrap360(angle):
    if angle < -360.0:
        rest = math.fmod(angle, 360.0)
        return -360.0 if rest == 0 else rest
    if angle >= 360.0:
        return math.fmod(angle, 360.0)
    return angle


def clamp1(x):
    return 1.0 if x > 1.0 else (-1.0 if x < -1.0 else x)


def spherical_angles(i, j, k):
    length = math.sqrt(i * i + j * j + k * k)
    if not abs(length) > EPS:
        i, j, k = 0.0, 0.0, 1.0
    length = math.sqrt(i * i + j * j + k * k)
    if abs(length - 1.0) > EPS:
        i, j, k = i / length, j / length, k / length
    r = math.sqrt(i * i + j * j + k * k)
    rho = math.sqrt(i * i + j * j)
    phi = 0.0
    if abs(rho) > EPS:
        c = clamp1(i / rho)
        phi = math.acos(c) if j > 0.0 - EPS else FULL_TURN - math.acos(c)
    theta = math.acos(clamp1(k)) / D
    if theta > 180.0:
        theta = 180.0
    return theta, wrap360(phi / D), r


def spherical_vector(a, b):
    theta, phi = a * D, b * D
    return math.sin(theta) * math.cos(phi), math.sin(theta) * math.sin(phi), math.cos(theta)


def clsf_log(data):
    out = [b"$$ Current date : Thu Jan 01 00:00:00 1970\r\n",
           b"$$ Machine -1 / Methods 1 \r\n", SEPARATOR + b"\r\n",
           b"$$ FORMAT = $$       A1         B1         C1      |       A2         B2         C2 \r\n",
           SEPARATOR + b"\r\n"]
    slots = [0.0] * 6
    low, high = [999999.999] * 6, [-999999.999] * 6
    lines = split_lines(data)
    for line, has_end in lines:
        arguments = None
        for word in (b"GOTO/", b"FROM/", b"GOHOME/"):
            at = line.find(word)
            if at >= 0:
                arguments = line[at + len(word):]
                break
        numbers = scan(arguments.replace(b",", b" ").replace(b"/", b" "), 6) if arguments is not None else []
        if len(numbers) == 6:
            slots[0:3] = spherical_angles(*numbers[3:6])
            text = line.replace(b"\r", b" ") + (b" " if has_end else b"")
            out.append(text + b" $$  " + b"  ".join(fixed8(v) for v in slots[0:3]) + b"  |  " +
                       b"  ".join(fixed8(v) for v in slots[3:6]) + b"\r\n")
            for n in range(6):
                if not slots[n] > low[n]:
                    low[n] = slots[n]
                if not slots[n] < high[n]:
                    high[n] = slots[n]
        else:
            out.append(line + (b"\r\n" if has_end else b""))
    out.append(SEPARATOR + b"\r\n")
    for head, values in ((b"$$ MIN = ", low), (b"$$ MAX = ", high)):
        out.append(head + b" ".join(fixed8(v) for v in values[0:3]) + b"  | " +
                   b" ".join(fixed8(v) for v in values[3:6]) + b"\r\n")
    out.append(SEPARATOR + b"\r\n")
    return b"".join(out), len(lines)


def address_value(text, letter):
    at = text.find(letter)
    if at < 0:
        return b""
    match = re.match(rb"[0-9 +\-.]*", text[at + 1:])
    return match.group(0)


def nc_log(data):
    out = []
    mode, current, previous = 90, [0.0, 0.0, 0.0], [0.0, 0.0, 0.0]
    lines = split_lines(data)
    for line, has_end in lines:
        if address_value(line, b"G"):
            for at in [m.start() for m in re.finditer(b"G", line)]:
                value = scan(address_value(line[at:], b"G"), 1)
                if value and value[0] == 90.0:
                    mode = 90
                if value and value[0] == 91.0:
                    mode = 91
        if mode == 91:
            current = [0.0, 0.0, 0.0]
        for axis, letter in enumerate((b"A", b"B", b"C")):
            value = scan(address_value(line, letter), 1)
            if value:
                current[axis] = value[0]
        if mode == 91:
            current = [current[n] + previous[n] for n in range(3)]
        previous = list(current)
        vector = spherical_vector(current[0], current[1])
        text = line.replace(b"\r", b" ") + (b" " if has_end else b"")
        out.append(text + b" " * 18 + b"$$  " + b"  ".join(fixed8(v) for v in vector) + b" \r\n")
    return b"".join(out), len(lines)


CLSF_CASES = {
    "statements": b"".join([
        b"TOOL PATH/VARIABLE_CONTOUR,TOOL,MILL\n",
        b"$$ a comment that names GOTO without its slash\n",
        b"GOTO/10,20,30,0,0,1\n",
        b"GOTO/10,20,30\n",
        b"FROM/0,0,100,1,0,0\n",
        b"GOHOME/0.0,0.0,150.0,0.0,1.0,0.0\n",
        b"   GOTO/1.5,2.5,3.5,0.5,0.5,0.7071068 and text after the sixth number\n",
        b"PAINT/TOOL GOTO/1,2,3,0,-1,0\n",
        b"GOTO/1,2,3,0,0,-1,7,8\n",
        b"GOTO/1,2,3,0.6,0.8\n",
        b"goto/1,2,3,0,0,1\n",
        b"GOTO /1,2,3,0,0,1\n",
        b"FROM/9,9,9,1,0,0 GOTO/1,2,3,0,1,0\n",
        b"GOTO/1e1,2E+1,3e-1,0,-0.5e0,0.8660254E+00\n",
        b"GOTO/1e,2,3,0,0,1\n",
        b"GOTO/1,2,3,inf,0,1\n",
        b"GOTO/1,2,3,nan,0,1\n",
        b"GOTO/1,2,3,0x10,0,1\n",
        b"GOTO/+1,-2,.5,-.0,5.,1\n",
        b"GOTO/1,2,3,3,-4,0\n",
        b"GOTO/1,2,3,0,0,0\n",
        b"GOTO/1,2,3,-0.3,-0.4,0.8660254\n",
        b"GOTO/1/2/3/0/0/1\n",
        b"GOTO/1,,,2,,,3,,,0,,,1,,,0\n",
        b"PPRINT/\xcf\xd0\xce\xc2\xc5\xd0\xca\xc0 \xff\xfe bytes kept\n",
        b"END-OF-PATH\n",
    ]),
    # The summary holds the angles of motion statements only.
    "summary-of-motions": b"TOOL PATH/X\nPAINT/COLOR,1\nGOTO/0,0,0,0.5,0,0.8660254\nRAPID\n"
                          b"GOTO/0,0,0,0.8660254,0,0.5\nGOTO/0,0,0,0.7071068,0.7071068,0\nEND-OF-PATH\n",
    "no-motion": b"TOOL PATH/PLANAR\nGOTO/1,2,3\nGOTO/4,5,6\nEND-OF-PATH\n",
    "empty": b"",
    "crlf": b"TOOL PATH/X\r\nGOTO/1,2,3,0,1,0\r\nPAINT/A\rB\r\nGOTO/1,2,3,\r0,0,1\r\nLONE/\r\r\nEND\r\n",
    "last-motion-without-line-end": b"TOOL PATH/X\nGOTO/1,2,3,0,1,0\nGOTO/1,2,3,1,0,0",
    "last-line-without-line-end": b"TOOL PATH/X\nGOTO/1,2,3,0,1,0\nEND-OF-PATH",
    "long-lines": b"GOTO/1," + b" " * 5000 + b"2,3," + b" " * 4983 + b"0,1,0\n" +
                  b"PPRINT/" + b"x" * 9993 + b"\n" + b"GOTO/7,8,9,-1,0,0\n",
    "nul-bytes": b"PPRINT/A\x00B\nGOTO/1,2,3,0,1,0 \x00 tail\nGOTO/1,2,3,\x00 0,1,0\n\x00GOTO/1,2,3,1,0,0\n",
}

NC_CASES = {
    "modal-axes": b"%\nO100\nA10\nB20\nC30\nA10\nG91 A5\nA5\nG91\nG90 A0\nX1 Y2 Z3\n",
    "address-rules": b"".join([
        b"(CHANGE) G91\n",
        b"A5\n",
        b"A5\n",
        b"(G-CODE) G91\n",
        b"A5\n",
        b"G90\n",
        b"(CAM) A20\n",
        b"A 20\n",
        b"A+30\n",
        b"A40B50\n",
        b"A=60\n",
        b"a70\n",
        b"A+-5\n",
        b"A-.5\n",
        b"A1e2\n",
        b"A\t80\n",
        b"A1 A2\n",
        b"N10 G90 X1 (B-AXIS) B45\n",
        b"G91 A1\n",
        b"G90.0 A1\n",
        b"G91.1 A5\n",
        b"G091 A1\n",
        b"G0 A1\n",
        b"G90\n",
        b"G1 G91 G90 A3\n",
        b"G90 G91 A1\n",
        b"G90 (G91 IN A COMMENT STILL COUNTS)\n",
        b"G G91 B5\n",
        b"G90 B-10 C1 A1.25.5\n",
        b"; A comment: AXIS A99 after it\n",
    ]),
    "empty": b"",
    "crlf": b"A10\r\nB20\r\nA10\rB40\r\n\r\nG91 A1\r\n",
    "last-line-without-line-end": b"A10\nB20",
    "long-lines": b"X1 " + b" " * 9990 + b"A45\n" + b"(" + b"B" * 9998 + b")\n" + b"B30\n",
    "nul-bytes": b"A1\x00B2\nX\x00\x00\nG91\x00A1\n",
}


def write_case(kind, name, source, extension, recode):
    folder = os.path.join(kind, name)
    os.makedirs(folder, exist_ok=True)
    log, count = recode(source)
    with open(os.path.join(folder, "source." + extension), "wb") as f:
        f.write(source)
    with open(os.path.join(folder, "expected.log"), "wb") as f:
        f.write(log)
    with open(os.path.join(folder, "result.txt"), "w") as f:
        f.write("%d\n" % count)


def main():
    for name, source in CLSF_CASES.items():
        write_case("clsf", name, source, "cls", clsf_log)
    for name, source in NC_CASES.items():
        write_case("nc", name, source, "up", nc_log)


if __name__ == "__main__":
    main()
