# The integrator lab's work-precision figure: a panel a case, the attitude's
# error at the end against the work, log-log, one curve a method. Called as
#   gnuplot -e "data='DIR'; xcol=1; work='evaluations of the right-hand side'" integrators.gp
# with xcol 1 (evaluations) or 3 (measured milliseconds) of DIR/work-CASE.dat;
# the methods' names, in the data's order, are in DIR/names.txt.
set terminal pngcairo size 1500,950 font ",10"
names = system("cat '".data."/names.txt'")
count = words(names)
set multiplot layout 2,3 title "Error of the attitude at the end (rad) against ".work
set logscale xy
set format y "10^{%L}"
set format x "10^{%L}"
set grid
set key off
colours = "#000000 #e41a1c #ff7f00 #377eb8 #4daf4a #984ea3 #a65628 #f781bf #66c2a5 #1b9e77 #e6ab02 #7570b3 #8dd3c7 #fb8072 #80b1d3 #b3de69 #bc80bd #ccebc5 #999999 #d95f02"
do for [case in "flip hlw plate dmv diag"] {
  set title case
  plot for [i=0:count-1] data."/work-".case.".dat" index i using xcol:2 with linespoints lw 1.5 lc rgb word(colours, i + 1) dt int(i % 4 + 1) pt int(i % 7 + 4) ps 0.7 title word(names, i + 1)
}
set key center center box maxrows 10
unset title
unset border
unset tics
unset grid
unset logscale
set xrange [0:1]
set yrange [0:1]
plot for [i=0:count-1] data."/work-flip.dat" index 0 using (-1):(-1) with linespoints lw 1.5 lc rgb word(colours, i + 1) dt int(i % 4 + 1) pt int(i % 7 + 4) ps 0.7 title word(names, i + 1)
unset multiplot
