// Reads exported .ipuz files with an independent parser and compares what it sees (grid,
// blocks, letters, numbers, clues, title) with the level list they came from.
//   node compare.mjs LEVELS.json DIR LIST
// LEVELS.json is `crossword-levels info --json` of the list; DIR holds LIST-001.ipuz, ...
import fs from 'node:fs';
import path from 'node:path';
import { parse } from '@xwordly/xword-parser';

const [levelsFile, dir, list] = process.argv.slice(2);
const { levels } = JSON.parse(fs.readFileSync(levelsFile, 'utf8'));
const faults = [];
const fault = (where, what) => faults.push(`${where}: ${what}`);

levels.forEach((level, i) => {
  const file = path.join(dir, `${list}-${String(i + 1).padStart(3, '0')}.ipuz`);
  const where = `${path.basename(file)} (${level.LevelName})`;
  let puzzle;
  try {
    puzzle = parse(fs.readFileSync(file, 'utf8'), { filename: file });
  } catch (e) {
    fault(where, `the parser refused it: ${e.message}`);
    return;
  }
  if (puzzle.title !== level.LevelName) fault(where, `title ${puzzle.title}`);

  const xs = level.cells.map((c) => c.x), ys = level.cells.map((c) => c.y);
  const minX = Math.min(...xs), maxY = Math.max(...ys);
  const width = Math.max(...xs) - minX + 1, height = maxY - Math.min(...ys) + 1;
  if (puzzle.grid.width !== width || puzzle.grid.height !== height)
    fault(where, `grid ${puzzle.grid.width}x${puzzle.grid.height}, expected ${width}x${height}`);
  const at = new Map(level.cells.map((c) => [`${maxY - c.y},${c.x - minX}`, c]));
  for (let r = 0; r < height; r++) {
    for (let c = 0; c < width; c++) {
      const got = puzzle.grid.cells[r]?.[c];
      const want = at.get(`${r},${c}`);
      if (!got) { fault(where, `no cell at row ${r + 1}, column ${c + 1}`); continue; }
      if (!want) {
        if (!got.isBlack) fault(where, `row ${r + 1}, column ${c + 1} should be a block`);
        continue;
      }
      if (got.isBlack) fault(where, `row ${r + 1}, column ${c + 1} is a block, expected ${want.letter}`);
      if (got.solution !== want.letter) fault(where, `row ${r + 1}, column ${c + 1} holds ${got.solution}, expected ${want.letter}`);
      if ((got.number ?? 0) !== want.number) fault(where, `row ${r + 1}, column ${c + 1} numbered ${got.number}, expected ${want.number}`);
    }
  }

  for (const [direction, across] of [['across', true], ['down', false]]) {
    const want = level.words.filter((w) => w.across === across).sort((a, b) => a.Number - b.Number)
      .map((w) => `${w.Number} ${w.Description}`);
    const got = puzzle.clues[direction].map((c) => `${c.number} ${c.text}`);
    if (JSON.stringify(got) !== JSON.stringify(want))
      fault(where, `${direction} clues ${JSON.stringify(got)}, expected ${JSON.stringify(want)}`);
  }
});

if (faults.length) {
  console.error(faults.slice(0, 40).join('\n'));
  console.error(`${faults.length} differences in ${list}`);
  process.exit(1);
}
console.log(`${list}: ${levels.length} levels read alike by the independent parser`);
