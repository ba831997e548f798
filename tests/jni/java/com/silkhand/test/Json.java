// A small JSON reader for the runner's dump: objects as ordered maps, arrays as
// lists, numbers as doubles.
package com.silkhand.test;

import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;

public final class Json {
  private final String s;
  private int i;

  private Json(String s) {
    this.s = s;
  }

  public static Object parse(String text) {
    Json j = new Json(text);
    Object v = j.value();
    j.space();
    if (j.i != text.length()) throw j.fail("trailing text");
    return v;
  }

  private IllegalArgumentException fail(String what) {
    return new IllegalArgumentException("dump JSON: " + what + " at " + i);
  }

  private void space() {
    while (i < s.length() && Character.isWhitespace(s.charAt(i))) i++;
  }

  private boolean take(char c) {
    space();
    if (i < s.length() && s.charAt(i) == c) {
      i++;
      return true;
    }
    return false;
  }

  private void expect(char c) {
    if (!take(c)) throw fail("expected '" + c + "'");
  }

  private Object value() {
    space();
    if (i >= s.length()) throw fail("unexpected end");
    char c = s.charAt(i);
    if (c == '{') {
      i++;
      Map<String, Object> m = new LinkedHashMap<>();
      if (take('}')) return m;
      do {
        space();
        String k = string();
        expect(':');
        m.put(k, value());
      } while (take(','));
      expect('}');
      return m;
    }
    if (c == '[') {
      i++;
      List<Object> l = new ArrayList<>();
      if (take(']')) return l;
      do l.add(value()); while (take(','));
      expect(']');
      return l;
    }
    if (c == '"') return string();
    for (String word : new String[] {"true", "false", "null"}) {
      if (s.startsWith(word, i)) {
        i += word.length();
        return word.equals("null") ? null : Boolean.valueOf(word);
      }
    }
    int start = i;
    while (i < s.length() && "+-0123456789.eE".indexOf(s.charAt(i)) >= 0) i++;
    if (start == i) throw fail("unexpected '" + c + "'");
    return Double.valueOf(s.substring(start, i));
  }

  private String string() {
    if (i >= s.length() || s.charAt(i) != '"') throw fail("expected a string");
    i++;
    StringBuilder b = new StringBuilder();
    while (true) {
      if (i >= s.length()) throw fail("unterminated string");
      char c = s.charAt(i++);
      if (c == '"') return b.toString();
      if (c != '\\') {
        b.append(c);
        continue;
      }
      char e = s.charAt(i++);
      switch (e) {
        case 'n': b.append('\n'); break;
        case 't': b.append('\t'); break;
        case 'r': b.append('\r'); break;
        case 'b': b.append('\b'); break;
        case 'f': b.append('\f'); break;
        case 'u': b.append((char) Integer.parseInt(s.substring(i, i + 4), 16)); i += 4; break;
        default: b.append(e);
      }
    }
  }
}
