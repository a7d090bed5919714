;; Hatch patterns of tzprint, in the .pat text format, drawing units of millimetres.
;;
;; A pattern is a header line "*NAME, description" followed by one line per family of
;; parallel lines:
;;   angle, x-origin, y-origin, delta-x, delta-y [, dash-1, dash-2, ...]
;; The angle (degrees) is the direction of the lines, the origin a point one of them passes
;; through; delta-x shifts each next line along its own direction and delta-y is the
;; distance between neighbouring lines. A positive dash is drawn, a negative one is a gap,
;; a zero is a dot; without dashes the lines are continuous. Comments begin with ';'.
;;
;; SOLID is filled, not drawn with lines; its line only keeps the file format whole.
*SOLID, Solid fill
45, 0,0, 0,3.175
*ANSI31, ANSI Iron, Brick, Stone masonry
45, 0,0, 0,3.175
*ANSI32, ANSI Steel
45, 0,0, 0,9.525
45, 4.490128,0, 0,9.525
*ANSI33, ANSI Bronze, Brass, Copper
45, 0,0, 0,6.35
45, 4.490128,0, 0,6.35, 3.175,-1.5875
*ANSI34, ANSI Plastic, Rubber
45, 0,0, 0,19.05
45, 4.490128,0, 0,19.05
45, 8.980256,0, 0,19.05
45, 13.470384,0, 0,19.05
*ANSI35, ANSI Fire brick, Refractory material
45, 0,0, 0,6.35
45, 4.490128,0, 0,6.35, 7.9375,-1.5875,0,-1.5875
*ANSI36, ANSI Marble, Slate, Glass
45, 0,0, 5.55625,3.175, 7.9375,-1.5875,0,-1.5875
*ANSI37, ANSI Lead, Zinc, Magnesium, Sound/Heat/Elec Insulation
45, 0,0, 0,3.175
135, 0,0, 0,3.175
*ANSI38, ANSI Aluminum
45, 0,0, 0,3.175
135, 0,0, 6.35,3.175, 7.9375,-4.7625
*ANGLE, Angle steel
0, 0,0, 0,6.985, 5.08,-1.905
90, 0,0, 0,6.985, 5.08,-1.905
*BOX, Small boxes on a square grid
90, 0,0, 0,25.4, 6.35,-19.05
90, 6.35,0, 0,25.4, 6.35,-19.05
0, 0,0, 0,25.4, 6.35,-19.05
0, 0,6.35, 0,25.4, 6.35,-19.05
*BRICK, Brick or masonry-type surface
0, 0,0, 0,6.35
90, 0,0, 6.35,6.35, 6.35,-6.35
*CROSS, A series of crosses
0, 0,0, 6.35,6.35, 3.175,-9.525
90, 1.5875,-1.5875, 6.35,6.35, 3.175,-9.525
*DASH, Dashed lines
0, 0,0, 3.175,3.175, 3.175,-3.175
*DOTS, A series of dots
0, 0,0, 0.79375,1.5875, 0,-1.5875
*EARTH, Earth or ground (subterranean)
0, 0,0, 6.35,6.35, 6.35,-6.35
0, 0,2.38125, 6.35,6.35, 6.35,-6.35
0, 0,4.7625, 6.35,6.35, 6.35,-6.35
90, 0.79375,5.55625, 6.35,6.35, 6.35,-6.35
90, 3.175,5.55625, 6.35,6.35, 6.35,-6.35
90, 5.55625,5.55625, 6.35,6.35, 6.35,-6.35
*GRASS, Grass area
90, 0,0, 12.7,12.7, 4.7625,-20.6375
45, 0,0, 0,17.960512, 3.175,-14.785512
135, 0,0, 0,17.960512, 3.175,-14.785512
*GRAVEL, Gravel pattern
45, 0,0, 8.980256,8.980256, 2.5,-15.460512
135, 0,0, 8.980256,-8.980256, 2.5,-15.460512
45, -1.767767,1.767767, 8.980256,8.980256, 2.5,-15.460512
135, 1.767767,1.767767, 8.980256,-8.980256, 2.5,-15.460512
*HEX, Hexagons
0, 0,0, 4.7625,2.74963, 3.175,-6.35
120, 4.7625,2.74963, 4.7625,2.74963, 3.175,-6.35
60, 3.175,0, 4.7625,2.74963, 3.175,-6.35
*HONEY, Honeycomb pattern
90, 0,0, 4.7625,2.74963, 3.175,-6.35
210, -2.74963,4.7625, 4.7625,2.74963, 3.175,-6.35
150, 0,3.175, 4.7625,2.74963, 3.175,-6.35
*LINE, Parallel horizontal lines
0, 0,0, 0,3.175
*NET, Horizontal / vertical grid
0, 0,0, 0,3.175
90, 0,0, 0,3.175
*NET3, Network pattern 0-60-120
0, 0,0, 0,3.175
60, 0,0, 0,3.175
120, 0,0, 0,3.175
*SQUARE, Small aligned squares
0, 0,0, 0,3.175, 3.175,-3.175
90, 0,0, 0,3.175, 3.175,-3.175
*STARS, Star of David
0, 0,0, 3.175,5.49926, 3.175,-3.175
60, 0,0, 3.175,-5.49926, 3.175,-3.175
120, 3.175,0, -3.175,-5.49926, 3.175,-3.175
0, 0,1.833087, 3.175,5.49926, 3.175,-3.175
60, 1.5875,-0.916543, 3.175,-5.49926, 3.175,-3.175
120, 1.5875,-0.916543, -3.175,-5.49926, 3.175,-3.175
*TRIANG, Equilateral triangles
0, 0,0, 3.175,5.49926, 3.175,-3.175
60, 0,0, 3.175,-5.49926, 3.175,-3.175
120, 3.175,0, -3.175,-5.49926, 3.175,-3.175
*ZIGZAG, Staircase effect
0, 0,0, 3.175,3.175, 3.175,-3.175
90, 3.175,0, 3.175,3.175, 3.175,-3.175
