// The built-in table of `trellis-cli verify` (format in verify.h). Every reference is a published
// figure, or a published formula worked by hand for the inputs given; none comes from this
// program. Beam cases: L = 20 ft (cantilevers 10 ft), w = 1000 lb/ft, P = 10000 lb,
// E = 29,000,000 psi, I = 100 in^4, so w = 83.333 lb/in and L = 240 in (120 in) in the
// deflection formulas.

#include "cli/verify.h"

namespace trellis::cli::verify {

const char* BuiltInTable() {
  return R"(# id | kind | inputs | quantity | reference | tolerance | source
# --- single-span beams, AISC Manual "Beam Diagrams and Formulas" ---
ss-uniform-R1 | single-span | ends=pinned-pinned L=20 I=100 w=1000 | R1 | 10000 | 1e-9 | Simple beam, uniformly distributed load: R = wL/2 (AISC Manual, Beam Diagrams and Formulas)
ss-uniform-M | single-span | ends=pinned-pinned L=20 I=100 w=1000 x=10 | M | 50000 | 5e-4 | Simple beam, uniformly distributed load: M max = wL^2/8 at the centre (AISC Manual, Beam Diagrams and Formulas); the load is applied as the default 100 equal point loads, which moves a value by up to a few parts in 10^4
ss-uniform-D | single-span | ends=pinned-pinned L=20 I=100 w=1000 x=10 | D | 1.2413793 | 5e-4 | Simple beam, uniformly distributed load: deflection max = 5wL^4/384EI at the centre (AISC Manual, Beam Diagrams and Formulas); the load is applied as the default 100 equal point loads, which moves a value by up to a few parts in 10^4
ss-point-M | single-span | ends=pinned-pinned L=20 I=100 P=10000 a=10 x=10 | M | 50000 | 1e-9 | Simple beam, concentrated load at centre: M max = PL/4 (AISC Manual, Beam Diagrams and Formulas)
ss-point-D | single-span | ends=pinned-pinned L=20 I=100 P=10000 a=10 x=10 | D | 0.99310345 | 1e-6 | Simple beam, concentrated load at centre: deflection max = PL^3/48EI (AISC Manual, Beam Diagrams and Formulas)
cant-point-M | single-span | ends=fixed-free L=10 I=100 P=10000 a=10 x=0 | M | 100000 | 1e-9 | Cantilever, concentrated load at free end: M max = PL at the fixed end (AISC Manual, Beam Diagrams and Formulas); the single-span tool gives a cantilever's moment as P(L - x), positive
cant-point-D | single-span | ends=fixed-free L=10 I=100 P=10000 a=10 x=10 | D | 1.9862069 | 1e-6 | Cantilever, concentrated load at free end: deflection max = PL^3/3EI at the free end (AISC Manual, Beam Diagrams and Formulas)
cant-uniform-D | single-span | ends=fixed-free L=10 I=100 w=1000 x=10 | D | 0.74482759 | 5e-4 | Cantilever, uniformly distributed load: deflection max = wL^4/8EI at the free end (AISC Manual, Beam Diagrams and Formulas); the load is applied as the default 100 equal point loads, which moves a value by up to a few parts in 10^4
ff-uniform-M-end | single-span | ends=fixed-fixed L=20 I=100 w=1000 x=0 | M | -33333.333 | 5e-4 | Beam fixed at both ends, uniformly distributed load: M at the ends = wL^2/12, hogging (AISC Manual, Beam Diagrams and Formulas); the load is applied as the default 100 equal point loads, which moves a value by up to a few parts in 10^4
ff-uniform-M-mid | single-span | ends=fixed-fixed L=20 I=100 w=1000 x=10 | M | 16666.667 | 5e-4 | Beam fixed at both ends, uniformly distributed load: M at the centre = wL^2/24 (AISC Manual, Beam Diagrams and Formulas); the load is applied as the default 100 equal point loads, which moves a value by up to a few parts in 10^4
ff-uniform-D | single-span | ends=fixed-fixed L=20 I=100 w=1000 x=10 | D | 0.24827586 | 5e-4 | Beam fixed at both ends, uniformly distributed load: deflection max = wL^4/384EI at the centre (AISC Manual, Beam Diagrams and Formulas); the load is applied as the default 100 equal point loads, which moves a value by up to a few parts in 10^4
prop-uniform-R-fixed | single-span | ends=fixed-pinned L=20 I=100 w=1000 | R1 | 12500 | 1e-4 | Beam fixed at one end, supported at the other, uniformly distributed load: R at the fixed end = 5wL/8 (AISC Manual, Beam Diagrams and Formulas)
prop-uniform-R-pinned | single-span | ends=fixed-pinned L=20 I=100 w=1000 | R2 | 7500 | 1e-4 | Beam fixed at one end, supported at the other, uniformly distributed load: R at the supported end = 3wL/8 (AISC Manual, Beam Diagrams and Formulas)
prop-uniform-M-fixed | single-span | ends=fixed-pinned L=20 I=100 w=1000 x=0 | M | -50000 | 5e-4 | Beam fixed at one end, supported at the other, uniformly distributed load: M at the fixed end = wL^2/8, hogging (AISC Manual, Beam Diagrams and Formulas); the load is applied as the default 100 equal point loads, which moves a value by up to a few parts in 10^4
prop-uniform-M-span | single-span | ends=fixed-pinned L=20 I=100 w=1000 x=12.5 stations=800 | M | 28125 | 5e-4 | Beam fixed at one end, supported at the other, uniformly distributed load: M max in the span = 9wL^2/128 at 3L/8 from the supported end (AISC Manual, Beam Diagrams and Formulas); the load is applied as the default 100 equal point loads, which moves a value by up to a few parts in 10^4
# --- continuous beams, the multi-span analysis ---
two-span-R-end | multi-span | spans=2 L=20 w=1000 I=100 support=1 | R | 7500 | 1e-6 | Continuous beam, two equal spans, uniform load on both spans: R at the end supports = 3wL/8 (AISC Manual, Beam Diagrams and Formulas)
two-span-R-middle | multi-span | spans=2 L=20 w=1000 I=100 support=2 | R | 25000 | 1e-6 | Continuous beam, two equal spans, uniform load on both spans: R at the middle support = 10wL/8 = 5wL/4 (AISC Manual, Beam Diagrams and Formulas)
two-span-M-support | multi-span | spans=2 L=20 w=1000 I=100 x=20 | M | -50000 | 1e-6 | Continuous beam, two equal spans, uniform load on both spans: M at the middle support = wL^2/8, hogging (AISC Manual, Beam Diagrams and Formulas)
two-span-M-span | multi-span | spans=2 L=20 w=1000 I=100 x=7.5 | M | 28125 | 1e-6 | Continuous beam, two equal spans, uniform load on both spans: M max in a span = 9wL^2/128 at 3L/8 from the end support (AISC Manual, Beam Diagrams and Formulas)
two-span-D | multi-span | spans=2 L=20 w=1000 I=100 x=8.43 | D | 0.51534017 | 5e-3 | Continuous beam, two equal spans, uniform load on both spans: deflection max = wL^4/185EI at 0.4215L from the end support (AISC Manual, Beam Diagrams and Formulas; 1/185 rounds the coefficient 0.00542)
two-span-fixed-M-end | multi-span | spans=2 L=20 w=1000 I=100 left=fixed right=fixed x=0 | M | -33333.333 | 1e-6 | Two equal spans with both far ends fixed, uniform load: each span is a beam fixed at both ends, M at the ends = wL^2/12, hogging (AISC Manual, Beam Diagrams and Formulas)
two-span-fixed-D-1 | multi-span | spans=2 L=20 w=1000 I=100 left=fixed right=fixed x=10 | D | 0.24827586 | 1e-6 | Two equal spans with both far ends fixed, uniform load: each span is a beam fixed at both ends, deflection at the centre = wL^4/384EI (AISC Manual, Beam Diagrams and Formulas)
two-span-fixed-D-2 | multi-span | spans=2 L=20 w=1000 I=100 left=fixed right=fixed x=30 | D | 0.24827586 | 1e-6 | Two equal spans with both far ends fixed, uniform load: the second span, fixed at both ends, deflection at its centre = wL^4/384EI (AISC Manual, Beam Diagrams and Formulas)
three-span-R-end | multi-span | spans=3 L=20 w=1000 I=100 support=1 | R | 8000 | 1e-6 | Continuous beam, three equal spans, all spans loaded: R at the end supports = 0.4wL (AISC Manual, Beam Diagrams and Formulas)
three-span-R-inner | multi-span | spans=3 L=20 w=1000 I=100 support=2 | R | 22000 | 1e-6 | Continuous beam, three equal spans, all spans loaded: R at the inner supports = 1.1wL (AISC Manual, Beam Diagrams and Formulas)
three-span-M-support | multi-span | spans=3 L=20 w=1000 I=100 x=20 steps=6000 | M | -40000 | 1e-6 | Continuous beam, three equal spans, all spans loaded: M at the inner supports = 0.1wL^2, hogging (AISC Manual, Beam Diagrams and Formulas)
three-span-M-end-span | multi-span | spans=3 L=20 w=1000 I=100 x=8 steps=6000 | M | 32000 | 1e-6 | Continuous beam, three equal spans, all spans loaded: M max in an end span = 0.08wL^2 at 0.4L from the end support (AISC Manual, Beam Diagrams and Formulas)
three-span-M-middle-span | multi-span | spans=3 L=20 w=1000 I=100 x=30 steps=6000 | M | 10000 | 1e-6 | Continuous beam, three equal spans, all spans loaded: M at the centre of the middle span = 0.025wL^2 (AISC Manual, Beam Diagrams and Formulas)
# --- AISC ASD 9th edition allowable stresses (E = 29000 ksi). The Fa tables give 0.01 ksi from
# the exact Cc; the program rounds Cc to a whole number, which moves Fa by up to 0.015 ksi: each
# Fa tolerance is 0.016 ksi over the table figure. ---
fa-36-1 | code-check | Fy=36 KLr=1 | Fa | 21.56 | 7.5e-4 | AISC ASD 9th ed., Table C-36 (allowable stress for compression members, Fy = 36 ksi), Kl/r = 1: Fa = 21.56 ksi
fa-36-50 | code-check | Fy=36 KLr=50 | Fa | 18.35 | 8.8e-4 | AISC ASD 9th ed., Table C-36, Kl/r = 50: Fa = 18.35 ksi
fa-36-100 | code-check | Fy=36 KLr=100 | Fa | 12.98 | 1.3e-3 | AISC ASD 9th ed., Table C-36, Kl/r = 100: Fa = 12.98 ksi
fa-36-120 | code-check | Fy=36 KLr=120 | Fa | 10.28 | 1.6e-3 | AISC ASD 9th ed., Table C-36, Kl/r = 120: Fa = 10.28 ksi
fa-36-130 | code-check | Fy=36 KLr=130 | Fa | 8.84 | 1.9e-3 | AISC ASD 9th ed., Table C-36, Kl/r = 130 (Eq. E2-2 side of Cc = 126.1): Fa = 8.84 ksi
fa-36-150 | code-check | Fy=36 KLr=150 | Fa | 6.64 | 2.5e-3 | AISC ASD 9th ed., Table C-36, Kl/r = 150: Fa = 6.64 ksi
fa-36-200 | code-check | Fy=36 KLr=200 | Fa | 3.73 | 4.3e-3 | AISC ASD 9th ed., Table C-36, Kl/r = 200: Fa = 3.73 ksi
fa-50-1 | code-check | Fy=50 KLr=1 | Fa | 29.94 | 5.4e-4 | AISC ASD 9th ed., Table C-50 (allowable stress for compression members, Fy = 50 ksi), Kl/r = 1: Fa = 29.94 ksi
fa-50-50 | code-check | Fy=50 KLr=50 | Fa | 24.35 | 6.6e-4 | AISC ASD 9th ed., Table C-50, Kl/r = 50: Fa = 24.35 ksi
fa-50-100 | code-check | Fy=50 KLr=100 | Fa | 14.71 | 1.1e-3 | AISC ASD 9th ed., Table C-50, Kl/r = 100: Fa = 14.71 ksi
fa-50-120 | code-check | Fy=50 KLr=120 | Fa | 10.37 | 1.6e-3 | AISC ASD 9th ed., Table C-50, Kl/r = 120 (Eq. E2-2 side of Cc = 107.0): Fa = 10.37 ksi
fa-50-200 | code-check | Fy=50 KLr=200 | Fa | 3.73 | 4.3e-3 | AISC ASD 9th ed., Table C-50, Kl/r = 200: Fa = 3.73 ksi
fb-36-compact | code-check | Fy=36 type=W axis=0 class=1 bf=10 Lb=12 tf=0.5 rt=3 d=12 | Fb | 23.76 | 1e-9 | AISC ASD 9th ed., Eq. F1-1: compact section braced within Lc, Fb = 0.66 Fy = 23.76 ksi for Fy = 36 ksi
fb-50-compact | code-check | Fy=50 type=W axis=0 class=1 bf=10 Lb=12 tf=0.5 rt=3 d=12 | Fb | 33.0 | 1e-9 | AISC ASD 9th ed., Eq. F1-1: Fb = 0.66 Fy = 33.0 ksi for Fy = 50 ksi
fb-36-weak | code-check | Fy=36 type=W axis=1 class=1 bf=10 Lb=12 tf=0.5 rt=3 d=12 | Fb | 27.0 | 1e-9 | AISC ASD 9th ed., Eq. F2-1: compact I-shape bent about its weak axis, Fb = 0.75 Fy = 27.0 ksi for Fy = 36 ksi
fv-36-stocky | code-check | Fy=36 type=W d=12 tf=0.5 tw=0.5 | Fv | 14.4 | 1e-9 | AISC ASD 9th ed., Eq. F4-1: h/tw <= 380/sqrt(Fy), Fv = 0.40 Fy = 14.4 ksi for Fy = 36 ksi
fv-50-stocky | code-check | Fy=50 type=W d=12 tf=0.5 tw=0.5 | Fv | 20.0 | 1e-9 | AISC ASD 9th ed., Eq. F4-1: Fv = 0.40 Fy = 20.0 ksi for Fy = 50 ksi
# --- published steel shapes: the program's shape tables against the AISC Shapes Database
# v16.0, which gives three significant figures ---
w14x22-A | shape | designation=W14X22 | A | 6.49 | 1e-3 | AISC Shapes Database v16.0, W14X22: A = 6.49 in^2
w14x22-Ix | shape | designation=W14X22 | Ix | 199 | 1e-3 | AISC Shapes Database v16.0, W14X22: Ix = 199 in^4
w14x22-Sx | shape | designation=W14X22 | Sx | 29.0 | 1e-3 | AISC Shapes Database v16.0, W14X22: Sx = 29.0 in^3
w14x22-rx | shape | designation=W14X22 | rx | 5.54 | 1e-3 | AISC Shapes Database v16.0, W14X22: rx = 5.54 in
w14x22-Iy | shape | designation=W14X22 | Iy | 7.00 | 1e-3 | AISC Shapes Database v16.0, W14X22: Iy = 7.00 in^4
w14x22-Zx | shape | designation=W14X22 | Zx | 33.2 | 1e-3 | AISC Shapes Database v16.0, W14X22: Zx = 33.2 in^3
w8x31-A | shape | designation=W8X31 | A | 9.13 | 1e-3 | AISC Shapes Database v16.0, W8X31: A = 9.13 in^2
w8x31-Ix | shape | designation=W8X31 | Ix | 110 | 1e-3 | AISC Shapes Database v16.0, W8X31: Ix = 110 in^4
w8x31-Sx | shape | designation=W8X31 | Sx | 27.5 | 1e-3 | AISC Shapes Database v16.0, W8X31: Sx = 27.5 in^3
w10x49-Ix | shape | designation=W10X49 | Ix | 272 | 1e-3 | AISC Shapes Database v16.0, W10X49: Ix = 272 in^4
w10x49-Sy | shape | designation=W10X49 | Sy | 18.7 | 1e-3 | AISC Shapes Database v16.0, W10X49: Sy = 18.7 in^3
# --- geometric sections, the section calculator against the closed forms (Roark's Formulas
# for Stress and Strain, Table A.1); rectangle b = 4 in, d = 6 in; circle R = 2 in; hollow
# circle d = 4 in, d1 = 3 in ---
rect-A | section | shape=4 d=6 b=4 | A | 24 | 1e-9 | Rectangle about its centroid: A = bd = 24 in^2
rect-Ix | section | shape=4 d=6 b=4 | Ix | 72 | 1e-9 | Rectangle about its centroid: Ix = bd^3/12 = 72 in^4 (Roark, Table A.1)
rect-Iy | section | shape=4 d=6 b=4 | Iy | 32 | 1e-9 | Rectangle about its centroid: Iy = db^3/12 = 32 in^4 (Roark, Table A.1)
rect-Sx | section | shape=4 d=6 b=4 | Sx | 24 | 1e-9 | Rectangle about its centroid: Sx = bd^2/6 = 24 in^3 (Roark, Table A.1)
rect-Zx | section | shape=4 d=6 b=4 | Zx | 36 | 1e-9 | Rectangle: plastic modulus Zx = bd^2/4 = 36 in^3
rect-Rx | section | shape=4 d=6 b=4 | Rx | 1.7320508 | 1e-6 | Rectangle about its centroid: rx = d/sqrt(12) = 1.7320508 in (Roark, Table A.1); the calculator's 1/sqrt(12) is 0.288675
circle-A | section | shape=14 R=2 | A | 12.566371 | 1e-5 | Solid circle: A = pi R^2 = 12.566371 in^2; the calculator's constants have six decimals (3.14159, 0.785398, 0.049087)
circle-Ix | section | shape=14 R=2 | Ix | 12.566371 | 1e-5 | Solid circle about a diameter: I = pi R^4/4 = 12.566371 in^4 (Roark, Table A.1); the calculator's constants have six decimals (3.14159, 0.785398, 0.049087)
circle-Sx | section | shape=14 R=2 | Sx | 6.2831853 | 1e-5 | Solid circle: S = pi R^3/4 = 6.2831853 in^3 (Roark, Table A.1); the calculator's constants have six decimals (3.14159, 0.785398, 0.049087)
circle-Zx | section | shape=14 R=2 | Zx | 10.666667 | 1e-7 | Solid circle: plastic modulus Z = d^3/6 = 10.666667 in^3
hollow-circle-Ix | section | shape=15 d=4 d1=3 | Ix | 8.5902924 | 1e-5 | Hollow circle about a diameter: I = pi (d^4 - d1^4)/64 = 8.5902924 in^4 (Roark, Table A.1); the calculator's constants have six decimals (3.14159, 0.785398, 0.049087)
hollow-circle-Sx | section | shape=15 d=4 d1=3 | Sx | 4.2951462 | 1e-5 | Hollow circle: S = pi (d^4 - d1^4)/(32 d) = 4.2951462 in^3 (Roark, Table A.1); the calculator's constants have six decimals (3.14159, 0.785398, 0.049087)
# --- AISC 360-16 flexure, the published AISC Design Examples v15.0 (kip-ft, ft), 0.5 % ---
F.1-1A-Mn | member-check | designation=W18X50 fy=50 | Mn | 421 | 5e-3 | AISC Design Examples v15.0, Example F.1-1A: W18X50, Fy 50, continuously braced, Mn = Mp = 421 kip-ft (F2-1)
F.1-1A-phiMn | member-check | designation=W18X50 fy=50 | phiMn | 379 | 5e-3 | AISC Design Examples v15.0, Example F.1-1A: phi b Mn = 379 kip-ft
F.1-1A-MnOmega | member-check | designation=W18X50 fy=50 | Mn/Omega | 252 | 5e-3 | AISC Design Examples v15.0, Example F.1-1A: Mn/Omega b = 252 kip-ft
F.1-2B-Lp | member-check | designation=W18X50 fy=50 lb=11.6666667 cb=1.01 | Lp | 5.83 | 5e-3 | AISC Design Examples v15.0, Example F.1-2B: W18X50 braced at the third points of 35 ft, Lp = 5.83 ft (F2-5)
F.1-2B-Lr | member-check | designation=W18X50 fy=50 lb=11.6666667 cb=1.01 | Lr | 16.9 | 5e-3 | AISC Design Examples v15.0, Example F.1-2B: Lr = 16.9 ft (F2-6)
F.1-2B-phiMn | member-check | designation=W18X50 fy=50 lb=11.6666667 cb=1.01 | phiMn | 304.7 | 5e-3 | AISC Design Examples v15.0, Example F.1-2B: centre segment Cb = 1.01, lateral-torsional buckling (F2-2), phi b Mn = 304.7 kip-ft
F.1-2B-MnOmega | member-check | designation=W18X50 fy=50 lb=11.6666667 cb=1.01 | Mn/Omega | 202.7 | 5e-3 | AISC Design Examples v15.0, Example F.1-2B: Mn/Omega b = 202.7 kip-ft
F.2B-Mn | member-check | designation=C15X33.9 fy=36 lb=5 | Mn | 145 | 5e-3 | AISC Design Examples v15.0, Example F.2B: C15X33.9, A36, braced at the fifth points of 25 ft, Cb = 1.0, Mn = 145 kip-ft (F2-2)
F.2B-phiMn | member-check | designation=C15X33.9 fy=36 lb=5 | phiMn | 131 | 5e-3 | AISC Design Examples v15.0, Example F.2B: phi b Mn = 131 kip-ft
F.2B-MnOmega | member-check | designation=C15X33.9 fy=36 lb=5 | Mn/Omega | 86.8 | 5e-3 | AISC Design Examples v15.0, Example F.2B: Mn/Omega b = 86.8 kip-ft
F.3A-phiMn | member-check | designation=W21X48 fy=50 | phiMn | 397.7 | 5e-3 | AISC Design Examples v15.0, Example F.3A: W21X48, noncompact flanges, continuously braced, flange local buckling (F3-1), phi b Mn = 397.7 kip-ft
F.3A-MnOmega | member-check | designation=W21X48 fy=50 | Mn/Omega | 264.6 | 5e-3 | AISC Design Examples v15.0, Example F.3A: Mn/Omega b = 264.6 kip-ft
F.5-phiMn | member-check | designation=W12X58 fy=50 axis=minor | phiMn | 121.9 | 5e-3 | AISC Design Examples v15.0, Example F.5: W12X58 about its minor axis, Mn = Fy Zy (F6-1), phi b Mn = 121.9 kip-ft
F.5-MnOmega | member-check | designation=W12X58 fy=50 axis=minor | Mn/Omega | 81.2 | 5e-3 | AISC Design Examples v15.0, Example F.5: Mn/Omega b = 81.2 kip-ft
F.7B-Mn | member-check | designation=HSS10X6X3/16 fy=50 lb=21 cb=1.14 | Mn | 66.4 | 5e-3 | AISC Design Examples v15.0, Example F.7B: HSS10X6X3/16, noncompact flanges, flange local buckling (F7-2), Mn = 796 kip-in = 66.4 kip-ft
F.8B-Mn | member-check | designation=HSS8X8X3/16 fy=50 | Mn | 50.4 | 5e-3 | AISC Design Examples v15.0, Example F.8B: HSS8X8X3/16, slender flanges, Mn = Fy Se (F7-3, be by F7-4) = 605 kip-in = 50.4 kip-ft
F.8B-phiMn | member-check | designation=HSS8X8X3/16 fy=50 | phiMn | 45.4 | 5e-3 | AISC Design Examples v15.0, Example F.8B: phi b Mn = 45.4 kip-ft
F.8B-MnOmega | member-check | designation=HSS8X8X3/16 fy=50 | Mn/Omega | 30.2 | 5e-3 | AISC Design Examples v15.0, Example F.8B: Mn/Omega b = 30.2 kip-ft
F.9B-phiMn | member-check | designation=Pipe8XS fy=35 lb=16 | phiMn | 81.4 | 5e-3 | AISC Design Examples v15.0, Example F.9B: Pipe 8 x-strong, A53 Gr. B, Mn = Fy Z (F8-1), phi b Mn = 81.4 kip-ft
F.9B-MnOmega | member-check | designation=Pipe8XS fy=35 lb=16 | Mn/Omega | 54.1 | 5e-3 | AISC Design Examples v15.0, Example F.9B: Mn/Omega b = 54.1 kip-ft
H.1B-Mny | member-check | designation=W14X99 fy=50 axis=minor | Mn | 346 | 5e-3 | AISC Design Examples v15.0, Example H.1B: W14X99 about its minor axis, noncompact flanges (F6-2), Mny = 346 kip-ft
# --- AISC 360-16 shear, compression and their combination, AISC Design Examples v15.0 (kips), 0.5 % ---
G.1A-Vn | member-check | designation=W24X62 | Vn | 306 | 5e-3 | AISC Design Examples v15.0, Example G.1A: W24X62, Vn = 0.6 Fy Aw Cv1 = 306 kips (G2-1; Cv1 = 1.0 by G2.1(a))
G.1A-phiVn | member-check | designation=W24X62 | phiVn | 306 | 5e-3 | AISC Design Examples v15.0, Example G.1A: phi v Vn = 1.00 x 306 = 306 kips
G.1A-VnOmega | member-check | designation=W24X62 | Vn/Omega | 204 | 5e-3 | AISC Design Examples v15.0, Example G.1A: Vn/Omega v = 306/1.50 = 204 kips
H.1B-phiPn | member-check | designation=W14X99 p=-400 lcx=14 lcy=14 | phiPn | 1130 | 5e-3 | AISC Design Examples v15.0, Example H.1B: W14X99, Lc = 14 ft, phi c Pn = 1,130 kips (Manual Table 4-1; E3)
H.1B-PnOmega | member-check | designation=W14X99 p=-267 lcx=14 lcy=14 | Pn/Omega | 751 | 5e-3 | AISC Design Examples v15.0, Example H.1B: W14X99, Lc = 14 ft, Pn/Omega c = 751 kips (Manual Table 4-1; E3)
H.1B-phiMnx | member-check | designation=W14X99 lb=14 | phiMn | 642 | 5e-3 | AISC Design Examples v15.0, Example H.1B: W14X99, Lb = 14 ft, Cb = 1, phi b Mnx = 642 kip-ft (Manual Table 3-10)
H.1B-MnxOmega | member-check | designation=W14X99 lb=14 | Mn/Omega | 428 | 5e-3 | AISC Design Examples v15.0, Example H.1B: Mnx/Omega b = 428 kip-ft (Manual Table 3-10)
H.1B-phiMny | member-check | designation=W14X99 axis=minor | phiMn | 311 | 5e-3 | AISC Design Examples v15.0, Example H.1B: W14X99 about its minor axis, noncompact flanges (F6-2), phi b Mny = 311 kip-ft
H.1B-MnyOmega | member-check | designation=W14X99 axis=minor | Mn/Omega | 207 | 5e-3 | AISC Design Examples v15.0, Example H.1B: Mny/Omega b = 207 kip-ft
G.6-Vn | member-check | designation=W21X48 axis=minor | Vn | 210 | 5e-3 | AISC Design Examples v15.0, Example G.6: W21X48 in weak-axis shear, Vn = 2 x 0.6 Fy bf tf Cv2 = 210 kips (G6-1; Cv2 = 1.0)
G.6-phiVn | member-check | designation=W21X48 axis=minor | phiVn | 189 | 5e-3 | AISC Design Examples v15.0, Example G.6: phi v Vn = 0.90 x 210 = 189 kips
G.6-VnOmega | member-check | designation=W21X48 axis=minor | Vn/Omega | 126 | 5e-3 | AISC Design Examples v15.0, Example G.6: Vn/Omega v = 210/1.67 = 126 kips
G.7-phiVn | member-check | designation=C9X20 fy=36 axis=minor | phiVn | 42.6 | 5e-3 | AISC Design Examples v13.0, Example G.7: C9X20, A36, weak-axis shear (the rule of AISC 360-16 G6), phi v Vn = 42.6 kips
G.7-VnOmega | member-check | designation=C9X20 fy=36 axis=minor | Vn/Omega | 28.3 | 5e-3 | AISC Design Examples v13.0, Example G.7: Vn/Omega v = 28.3 kips
# --- AISC 360-16 over a span, from its moment diagram as the beam tools check it ---
F.1-1A-span-Mmax | beam-check | designation=W18X50 L=35 w=1.74 | Mmax | 266.4375 | 1e-6 | Simple beam, uniform load: M = wL^2/8 = 1.74 x 35^2/8 = 266.4 kip-ft (AISC Manual, Beam Diagrams and Formulas, case 1); AISC Design Examples v15.0, Example F.1-1A: Mu = 266 kip-ft
F.1-1A-span-Mn | beam-check | designation=W18X50 L=35 w=1.74 | Mn | 421 | 5e-3 | AISC Design Examples v15.0, Example F.1-1A: W18X50, 35 ft, continuously braced, Mn = Mp = 421 kip-ft
F.1-2B-span-Cb | beam-check | designation=W18X50 L=35 lb=11.6666667 w=1.74 | Cb | 1.01 | 5e-3 | AISC Design Examples v15.0, Example F.1-2B: W18X50, 35 ft braced at the third points, uniform load, centre segment Cb = 1.01 (F1-1; Manual Table 3-1)
span-midspan-Cb | beam-check | designation=W18X50 L=35 lb=17.5 w=1.74 | Cb | 1.30 | 5e-3 | AISC Manual, Table 3-1 (values of Cb for simply supported beams): uniform load, braced at mid-span, Cb = 1.30 in each half (F1-1 with the diagram's quarter-point moments)
span-quarter-Cb | beam-check | designation=W18X50 L=36 lb=9 w=1.74 | Cb | 1.06 | 5e-3 | AISC Manual, Table 3-1: uniform load, braced at the quarter points, Cb = 1.52, 1.06, 1.06, 1.52; an inner segment carries the largest moment and governs
span-unbraced-Cb | beam-check | designation=W18X50 L=35 lb=35 w=1.74 | Cb | 1.1363636 | 1e-6 | Uniform load, simply supported and unbraced between the supports: F1-1 with MA = MC = 3/4 Mmax, MB = Mmax gives Cb = 12.5/11 = 1.136 (Manual Table 3-1: 1.14)
# --- AISC 360-16 in the multi-span tool: span 1 simply supported, a 0.01 ft stub beyond it ---
F.1-1A-multi-Mn | multi-span-check | designation=W18X50 fy=50 L=35 w=1.74 | Mn | 421 | 5e-3 | AISC Design Examples v15.0, Example F.1-1A: W18X50, Fy 50, simple span 35 ft, continuously braced, Mn = Mp = 421 kip-ft (F2-1)
F.1-1A-multi-phiMn | multi-span-check | designation=W18X50 fy=50 L=35 w=1.74 method=lrfd | phiMn | 379 | 5e-3 | AISC Design Examples v15.0, Example F.1-1A: phi b Mn = 379 kip-ft
F.1-1A-multi-MnOmega | multi-span-check | designation=W18X50 fy=50 L=35 w=1.16 method=asd | Mn/Omega | 252 | 5e-3 | AISC Design Examples v15.0, Example F.1-1A: Mn/Omega b = 252 kip-ft
F.1-1A-multi-Mmax | multi-span-check | designation=W18X50 fy=50 L=35 w=1.74 | Mmax | 266.4375 | 1e-3 | Simple beam, uniform load: M = wL^2/8 = 1.74 x 35^2/8 = 266.4 kip-ft (AISC Manual, Beam Diagrams and Formulas, case 1); AISC Design Examples v15.0, Example F.1-1A: Mu = 266 kip-ft
multi-midspan-Cb | multi-span-check | designation=W18X50 L=35 lb=17.5 w=1.74 | Cb | 1.30 | 5e-3 | AISC Manual, Table 3-1 (values of Cb for simply supported beams): uniform load, braced at mid-span, Cb = 1.30 in each half (F1-1 with the quarter-point moments of the multi-span analysis's diagram)
# --- torsion (T = 1000 ft-lb = 12 in-kips) ---
round-stress | torsion | section=round R=1 T=1000 | stress | 7.6394373 | 2e-6 | Solid round bar: tau = Tr/J, J = pi r^4/2, so tau = 2T/(pi r^3) = 7.6394373 ksi (Roark, Table 10.1); the program's pi is 3.14159
round-J | torsion | section=round R=1 T=1000 | J | 1.5707963 | 2e-6 | Solid round bar: J = pi r^4/2 = 1.5707963 in^4 (Roark, Table 10.1); the program's pi is 3.14159
round-rotation | torsion | section=round R=1 T=1000 G=11200 L=10 | rotation | 4.6897234 | 2e-6 | Solid round bar: angle of twist theta = TL/(JG) = 0.0818511 rad = 4.6897234 degrees for L = 10 ft, G = 11200 ksi (Roark, Table 10.1); the program's pi is 3.14159
pipe-stress | torsion | section=pipe R=2 t=0.25 T=1000 | stress | 2.3076058 | 2e-6 | Hollow round section: tau = Tr/J, J = pi (D^4 - d^4)/32 = 10.400390 in^4 for D = 4 in, d = 3.5 in (Roark, Table 10.1); the program's pi is 3.14159
rect-2-stress | torsion | section=rect B=2 D=1 T=1000 | stress | 24.390244 | 1e-7 | Solid rectangle, sides 2:1: tau max = T/(alpha b c^2), alpha = 0.246 (Timoshenko and Goodier, Theory of Elasticity, table of torsion of rectangular bars; Roark, Table 10.1)
rect-1-stress | torsion | section=rect B=2 D=2 T=1000 | stress | 7.2115385 | 1e-7 | Solid square: tau max = T/(alpha b c^2), alpha = 0.208 (Timoshenko and Goodier, Theory of Elasticity, table of torsion of rectangular bars)
rect-3-stress | torsion | section=rect B=3 D=1 T=1000 | stress | 14.981273 | 1e-7 | Solid rectangle, sides 3:1: tau max = T/(alpha b c^2), alpha = 0.267 (Timoshenko and Goodier, Theory of Elasticity, table of torsion of rectangular bars)
tube-stress | torsion | section=tube B=4 D=6 t=0.25 T=1000 | stress | 1.1130435 | 1e-7 | Thin-walled closed tube: Bredt's formula tau = T/(2 A t), A enclosed by the wall's mid-line = 3.75 x 5.75 in (Roark, Table 10.1, thin-walled closed sections)
)";
}

}  // namespace trellis::cli::verify
