# The particle tool's text form: a good definition gives its XML archive and the packed file;
# each bad one fails the build with a message naming its line, and writes nothing.
#   cmake -DTOOL=<MakeParticles> -DWORK=<scratch folder> -P TextForm.cmake
set(cases
  "emitter A XBasicEmitter\n  Bogus 1\nend\n|t.def:2: the class has no field Bogus"
  "emitter A XBasicEmitter\n  Rate fast\nend\n|t.def:2: Rate was not read as written"
  "emitter A XBasicEmitter\n  MaxParticles -3\nend\n|t.def:2: MaxParticles was not read as written"
  "emitter A XBasicEmitter\n  InitialColour 1 0.5\nend\n|t.def:2: InitialColour takes more values"
  "emitter A XBasicEmitter\n  Rate 1 2\nend\n|t.def:2: Rate takes one value"
  "emitter A XBasicEmitter\n  FadeMode kColourChangeTwoStage\nend\n|t.def:2: kColourChangeTwoStage is not a value of FadeMode"
  "emitter A XBasicEmitter\n  FadeMode kFadeModeSideways\nend\n|t.def:2: FadeMode was not read as written"
  "emitter A XBasicEmitter\n  ParticleSet 1\nend\n|t.def:2: ParticleSet is a reference, not a value"
  "emitter A XBasicEmitter\n  Name B\nend\n|t.def:2: the name is given by the emitter line"
  "emitter A XNoSuchEmitter\nend\n|t.def:1: emitter A: XNoSuchEmitter is no emitter class"
  "emitter A XBasicEmitter\n  Rate 3\n|t.def: emitter A has no end"
  "emitter A XBasicEmitter\nend\nemitter A XBasicEmitter\nend\n|t.def:3: emitter A is defined twice"
  "emitter A/../B XBasicEmitter\nend\n|t.def:1: \"A/../B\" is not a plain word"
  "  Rate 3\n|t.def:1: a field outside an emitter")
set(failures 0)
foreach(case ${cases})
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 text)
  list(GET parts 1 expected)
  file(REMOVE_RECURSE ${WORK})
  file(MAKE_DIRECTORY ${WORK})
  file(WRITE ${WORK}/t.def "${text}")
  execute_process(COMMAND ${TOOL} t.def . WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc ERROR_VARIABLE err)
  file(GLOB written ${WORK}/*.xml ${WORK}/*.zel)
  string(FIND "${err}" "${expected}" at)
  if(rc EQUAL 0 OR at EQUAL -1 OR written)
    message(SEND_ERROR "for:\n${text}expected a failure saying \"${expected}\" and no file; got ${rc}: ${err} ${written}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/t.def "// a comment\nemitter A XMissileTrailEmitter // the trail\n  MaxParticleGap 3\n  FadeMode kFadeModeFadeOut\n  InitialColour 1 0.5 0.25 1\nend\n")
execute_process(COMMAND ${TOOL} t.def . WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc ERROR_VARIABLE err)
file(READ ${WORK}/A.xml xml)
foreach(expected "<XMissileTrailEmitter" "<Name>A</Name>" "<MaxParticleGap>3</MaxParticleGap>" "<FadeMode>2</FadeMode>"
        "<InitialColour r='1' g='0.5' b='0.25' a='1' />")
  string(FIND "${xml}" "${expected}" at)
  if(NOT rc EQUAL 0 OR at EQUAL -1)
    message(SEND_ERROR "a good definition: ${rc} ${err}; A.xml lacks ${expected}:\n${xml}")
  endif()
endforeach()
if(NOT EXISTS ${WORK}/ParticleData.zel)
  message(SEND_ERROR "a good definition wrote no ParticleData.zel")
endif()
file(REMOVE_RECURSE ${WORK})
