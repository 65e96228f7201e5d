// Generates src/regex/UnicodeTables.cpp: the Unicode 6.2.0 character data of the pattern engine.
// Run once (the output is committed; the build never runs this):
//   mkdir /tmp/ucd && cd /tmp/ucd && npm install @unicode/unicode-6.2.0
//   NODE_PATH=/tmp/ucd/node_modules node tools/gen_unicode_tables.mjs \
//       /usr/share/unicode/UnicodeData.txt > src/regex/UnicodeTables.cpp
// Categories, scripts, blocks and case folding come from the npm package; the narrow (half-width
// katakana) mappings and the kana compositions with the sound marks come from the decomposition
// fields of UnicodeData.txt (Debian package unicode-data), unchanged for those characters since 6.2.
import fs from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';

const pkgRoot = path.join(process.env.NODE_PATH || '/tmp/ucd/node_modules', '@unicode/unicode-6.2.0');
const load = async (rel) => (await import(path.join(pkgRoot, rel))).default;

// Category numbers as stored per code point (LC, 5, is never stored).
const categories = ['Cc', 'Cf', 'Cn', 'Co', 'Cs', 'LC', 'Ll', 'Lm', 'Lo', 'Lt', 'Lu', 'Mc', 'Me', 'Mn', 'Nd',
    'Nl', 'No', 'Pc', 'Pd', 'Pe', 'Pf', 'Pi', 'Po', 'Ps', 'Sc', 'Sk', 'Sm', 'So', 'Zl', 'Zp', 'Zs'];
const categoryLongNames = {
    Cc: 'Control', Cf: 'Format', Co: 'Private_Use', Cs: 'Surrogate', Ll: 'Lowercase_Letter',
    Lm: 'Modifier_Letter', Lo: 'Other_Letter', Lt: 'Titlecase_Letter', Lu: 'Uppercase_Letter',
    Mc: 'Spacing_Mark', Me: 'Enclosing_Mark', Mn: 'Nonspacing_Mark', Nd: 'Decimal_Number',
    Nl: 'Letter_Number', No: 'Other_Number', Pc: 'Connector_Punctuation', Pd: 'Dash_Punctuation',
    Pe: 'Close_Punctuation', Pf: 'Final_Punctuation', Pi: 'Initial_Punctuation', Po: 'Other_Punctuation',
    Ps: 'Open_Punctuation', Sc: 'Currency_Symbol', Sk: 'Modifier_Symbol', Sm: 'Math_Symbol',
    So: 'Other_Symbol', Zl: 'Line_Separator', Zp: 'Paragraph_Separator', Zs: 'Space_Separator',
};
// Script numbers in the engine's order (0 = unknown).
const scripts = ['Unknown', 'Arabic', 'Imperial_Aramaic', 'Armenian', 'Avestan', 'Balinese', 'Bamum', 'Batak',
    'Bengali', 'Bopomofo', 'Brahmi', 'Braille', 'Buginese', 'Buhid', 'Chakma', 'Canadian_Aboriginal', 'Carian',
    'Cham', 'Cherokee', 'Coptic', 'Cypriot', 'Cyrillic', 'Devanagari', 'Deseret', 'Egyptian_Hieroglyphs',
    'Ethiopic', 'Georgian', 'Glagolitic', 'Gothic', 'Greek', 'Gujarati', 'Gurmukhi', 'Hangul', 'Han', 'Hanunoo',
    'Hebrew', 'Hiragana', 'Katakana_Or_Hiragana', 'Old_Italic', 'Javanese', 'Kayah_Li', 'Katakana',
    'Kharoshthi', 'Khmer', 'Kannada', 'Kaithi', 'Tai_Tham', 'Lao', 'Latin', 'Lepcha', 'Limbu', 'Linear_B',
    'Lisu', 'Lycian', 'Lydian', 'Mandaic', 'Meroitic_Cursive', 'Meroitic_Hieroglyphs', 'Malayalam',
    'Mongolian', 'Meetei_Mayek', 'Myanmar', 'Nko', 'Ogham', 'Ol_Chiki', 'Old_Turkic', 'Oriya', 'Osmanya',
    'Phags_Pa', 'Inscriptional_Pahlavi', 'Phoenician', 'Miao', 'Inscriptional_Parthian', 'Rejang', 'Runic',
    'Samaritan', 'Old_South_Arabian', 'Saurashtra', 'Shavian', 'Sharada', 'Sinhala', 'Sora_Sompeng',
    'Sundanese', 'Syloti_Nagri', 'Syriac', 'Tagbanwa', 'Takri', 'Tai_Le', 'New_Tai_Lue', 'Tamil', 'Tai_Viet',
    'Telugu', 'Tifinagh', 'Tagalog', 'Thaana', 'Thai', 'Tibetan', 'Ugaritic', 'Vai', 'Old_Persian',
    'Cuneiform', 'Yi', 'Inherited', 'Common'];

const hex = (n) => '0x' + n.toString(16).toUpperCase();

// Runs of equal value over the whole code space, leaving out the default value.
function runs(valueOf, def) {
    const out = [];
    let start = 0, cur = valueOf[0];
    for (let cp = 1; cp <= 0x110000; ++cp) {
        const v = cp < 0x110000 ? valueOf[cp] : -1;
        if (v !== cur) {
            if (cur !== def) out.push([start, cp - 1, cur]);
            start = cp;
            cur = v;
        }
    }
    return out;
}

const cat = new Uint8Array(0x110000).fill(2); // Cn
for (const [i, c] of categories.entries()) {
    if (!categoryLongNames[c]) continue;
    for (const r of await load(`General_Category/${categoryLongNames[c]}/ranges.mjs`))
        for (let cp = r.begin; cp < r.end; ++cp) cat[cp] = i;
}
const scr = new Uint8Array(0x110000).fill(0);
const scriptDir = fs.readdirSync(path.join(pkgRoot, 'Script'));
for (const name of scriptDir) {
    const i = scripts.indexOf(name);
    if (i < 0) throw new Error('unknown script ' + name);
    if (i === 0) continue;
    for (const r of await load(`Script/${name}/ranges.mjs`))
        for (let cp = r.begin; cp < r.end; ++cp) scr[cp] = i;
}
const blocks = [];
for (const name of fs.readdirSync(path.join(pkgRoot, 'Block'))) {
    const rs = await load(`Block/${name}/ranges.mjs`);
    if (rs.length === 0) continue;
    blocks.push([rs[0].begin, rs[rs.length - 1].end - 1, name]);
}
blocks.sort((a, b) => a[0] - b[0]);
if (blocks.length !== 220) throw new Error('expected 220 blocks, got ' + blocks.length);

const fold = new Map();
for (const [cp, to] of await load('Case_Folding/C/code-points.mjs')) fold.set(cp, [to]);
for (const [cp, to] of await load('Case_Folding/F/code-points.mjs')) fold.set(cp, to);
fold.set(0x130, [0x69]); // dotted capital I folds to a plain "i" alone
const folds = [...fold.entries()].sort((a, b) => a[0] - b[0]);

// Narrow mappings and kana compositions from UnicodeData.txt.
const narrow = [];
const compose = new Map(); // base -> [voiced, semi-voiced]
for (const line of fs.readFileSync(process.argv[2], 'utf8').split('\n')) {
    const f = line.split(';');
    if (f.length < 6) continue;
    const cp = parseInt(f[0], 16);
    const d = f[5];
    if (d.startsWith('<narrow> ') && cp >= 0xFF61 && cp <= 0xFF9F) narrow.push([cp, parseInt(d.slice(9), 16)]);
    const m = /^([0-9A-F]{4}) (3099|309A)$/.exec(d);
    if (m && cp >= 0x3000 && cp <= 0x30FF) {
        const base = parseInt(m[1], 16);
        const e = compose.get(base) || [0, 0];
        e[m[2] === '3099' ? 0 : 1] = cp;
        compose.set(base, e);
    }
}
if (narrow.length !== 63) throw new Error('expected 63 narrow mappings');

const out = [];
const p = (s) => out.push(s);
p('// Generated by tools/gen_unicode_tables.mjs from Unicode 6.2.0 data; do not edit by hand.');
p('#include "UnicodeTables.h"');
p('');
const table = (name, rows) => {
    p(`const TUnicodeRangeRec ${name}[] = {`);
    let line = '';
    for (const [a, b, v] of rows) {
        const item = `{${hex(a)},${hex(b)},${v}},`;
        if (line.length + item.length > 108) { p(line); line = ''; }
        line += item;
    }
    if (line) p(line);
    p('};');
    p(`const int ${name}Count = ${rows.length};`);
    p('');
};
table('UnicodeCategoryRanges', runs(cat, 2));
table('UnicodeScriptRanges', runs(scr, 0));
p('const TUnicodeBlockRec UnicodeBlockRanges[220] = {');
for (const [a, b, name] of blocks) p(`    {${hex(a)}, ${hex(b)}}, // ${name}`);
p('};');
p('');
p('const TUnicodeFoldRec UnicodeFoldCases[] = {');
{
    let line = '';
    for (const [cp, to] of folds) {
        const t = [...to, 0, 0].slice(0, 3).map(hex).join(',');
        const item = `{${hex(cp)},{${t}}},`;
        if (line.length + item.length > 108) { p(line); line = ''; }
        line += item;
    }
    if (line) p(line);
}
p('};');
p(`const int UnicodeFoldCaseCount = ${folds.length};`);
p('');
p('const char16_t UnicodeNarrowToWide[63] = {');
p(narrow.map(([, w]) => hex(w)).join(',') + ',');
p('};');
p('');
p('const TUnicodeKanaComposeRec UnicodeKanaCompose[] = {');
p([...compose.entries()].sort((a, b) => a[0] - b[0]).map(([b, [v, s]]) => `{${hex(b)},${hex(v)},${hex(s)}},`)
    .join('') );
p('};');
p(`const int UnicodeKanaComposeCount = ${compose.size};`);
process.stdout.write(out.join('\n') + '\n');
