// JavaScript the program links: SDL's sound on this emscripten calls autoResumeAudioContext and dynCall,
// library functions that only come in when something asks for them; mg_keep asks.
mergeInto(LibraryManager.library, {
  mg_keep__deps: ['$autoResumeAudioContext', '$dynCall'],
  mg_keep: function () {},
});
