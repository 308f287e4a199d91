// The engines' own loaders over Pelkin's sheet descriptions, run by
// sheet_engines_cli.sh: node sheet_engines.js ENGINES HASH.json ARRAY.json EXPECTED.json
//
// ENGINES is the folder the engines were installed into; EXPECTED gives,
// for each animation, its direction and its frames as [sprite, ms].  No GPU
// and no browser are needed: PixiJS parses over a texture of zero bytes, and
// Phaser's parser and animation manager are given stand-ins for the texture,
// the game and its texture manager.
'use strict';

const assert = require('assert');
const fs = require('fs');
const path = require('path');
const { createRequire } = require('module');

const [engines, hashFile, arrayFile, expectedFile] = process.argv.slice(2);
const fromEngines = createRequire(path.join(engines, 'package.json'));
// Phaser's package exports only its bundle; its parsers are files of its source.
const fromPhaser = (file) => require(path.join(engines, 'node_modules', 'phaser', 'src', file));
const read = (file) => JSON.parse(fs.readFileSync(file, 'utf8'));
const hash = read(hashFile);
const array = read(arrayFile);
const expected = read(expectedFile);

const names = Object.keys(hash.frames);
// The sprite a frame shows: a sprite laid out again repeats its first frame.
const spriteOf = (name) => hash.frames[name].repeats || name;
const sameRect = (what, got, want) =>
  assert.deepStrictEqual(got, { x: want.x, y: want.y, w: want.w, h: want.h }, what);

// The two forms hold the same frames in the same order, so "from" and "to"
// count either.
assert.deepStrictEqual(array.frames.map((f) => f.filename), names, 'the forms order the frames alike');
assert.deepStrictEqual(array.meta.frameTags, hash.meta.frameTags);

async function pixi() {
  const core = fromEngines('@pixi/core');
  const { Spritesheet } = fromEngines('@pixi/spritesheet');
  const { w, h } = hash.meta.size;
  const base = new core.BaseTexture(new core.BufferResource(new Uint8Array(w * h * 4), { width: w, height: h }));
  const sheet = new Spritesheet(base, hash);
  const textures = await sheet.parse();
  assert.deepStrictEqual(Object.keys(textures), names, 'PixiJS keys the textures by the frames\' names');
  for (const name of names) {
    const t = textures[name].frame;
    sameRect(`PixiJS's ${name}`, { x: t.x, y: t.y, w: t.width, h: t.height }, hash.frames[name].frame);
  }
  assert.deepStrictEqual(Object.keys(sheet.animations), Object.keys(expected), 'PixiJS\'s animations');
  for (const [animation, want] of Object.entries(expected)) {
    const shown = sheet.animations[animation].map((texture) => names.find((n) => textures[n] === texture));
    assert.deepStrictEqual(shown.map(spriteOf), want.frames.map((f) => f[0]), `PixiJS's ${animation}`);
    assert.deepStrictEqual(shown.map((n) => hash.frames[n].duration), want.frames.map((f) => f[1]));
  }
  console.log(`PixiJS: ${names.length} frames by name, ${Object.keys(sheet.animations).length} animations in order`);
}

function phaserParser() {
  const JSONHash = fromPhaser('textures/parsers/JSONHash.js');
  const added = new Map();
  const texture = {
    source: [{ width: hash.meta.size.w, height: hash.meta.size.h }],
    customData: {},
    add(name, sourceIndex, x, y, w, h) {
      if (added.has(name)) return null;
      const frame = { rect: { x, y, w, h }, setTrim() {}, updateUVsInverted() {}, setScale9() {} };
      added.set(name, frame);
      return frame;
    },
  };
  JSONHash(texture, 0, hash);
  assert.deepStrictEqual([...added.keys()], ['__BASE', ...names], 'Phaser adds the frames by name');
  for (const name of names) {
    sameRect(`Phaser's ${name}`, added.get(name).rect, hash.frames[name].frame);
    assert.strictEqual(added.get(name).customData.duration, hash.frames[name].duration);
  }
  assert.deepStrictEqual(texture.customData.meta.frameTags, hash.meta.frameTags);
  assert.deepStrictEqual(texture.customData.animations, hash.animations);
  console.log(`Phaser's JSONHash: ${names.length} frames by name, the tags in the texture's data`);
}

// Phaser's animation manager, with a stand-in game whose cache holds the
// description and a stand-in texture manager.  createFromAseprite finds a
// tag's frames by their places ("0", "1", ...), as Aseprite names frames
// "{frame}": the texture manager gives the frame at that place.
function phaserAnimations(doc, placesOf) {
  const AnimationManager = fromPhaser('animations/AnimationManager.js');
  const game = { events: { once() {} }, cache: { json: { get: (key) => (key === 'sheet' ? doc : undefined) } } };
  const manager = new AnimationManager(game);
  manager.textureManager = {
    getFrame(key, frame) {
      const name = placesOf[Number(frame)];
      return key === 'sheet' && name !== undefined ? { name } : undefined;
    },
  };
  return manager.createFromAseprite('sheet');
}

function phaserAseprite() {
  const made = phaserAnimations(array, names);
  assert.deepStrictEqual(made.map((a) => a.key), Object.keys(expected), 'Phaser\'s animations');
  for (const a of made) {
    const want = expected[a.key];
    // Phaser plays reverse by turning the frames round, ping-pong as a yoyo.
    const order = want.direction === 'reverse' ? [...want.frames].reverse() : want.frames;
    assert.deepStrictEqual(a.frames.map((f) => [spriteOf(f.frame.name), f.duration]), order, `Phaser's ${a.key}`);
    assert.strictEqual(a.yoyo, want.direction === 'pingpong', `Phaser's ${a.key} yoyo`);
    assert.strictEqual(a.duration, want.frames.reduce((sum, f) => sum + f[1], 0));
  }
  console.log(`Phaser's createFromAseprite: ${made.length} animations, each tag's frames in order ` +
              'with their durations and direction');
  // The hash form's frames are keyed by name, where createFromAseprite
  // looks them up by place: told, for whoever reads the test's output.
  const fromHash = phaserAnimations(hash, names);
  const frames = fromHash.reduce((sum, a) => sum + a.frames.length, 0);
  console.log(`note: createFromAseprite over the hash form: ${fromHash.length} animations of ${frames} frames ` +
              '(it finds a tag\'s frames as frames["0"], frames["1"], ... of the JSON)');
}

pixi()
  .then(() => {
    phaserParser();
    phaserAseprite();
  })
  .catch((error) => {
    console.error(error && error.stack ? error.stack : error);
    process.exit(1);
  });
