# Bounded or secular: the largest relative error of 2E so far against time,
# log-log, one curve a method, on the flip case at h = 0.1 up to T = 4000.
# A secular drift climbs with slope 1; a bounded one levels off. Called as
#   gnuplot -e "data='DIR'" energy.gp   (DIR/energy.dat, DIR/names.txt)
set terminal pngcairo size 1200,800 font ",10"
names = system("cat '".data."/names.txt'")
count = words(names)
set title "Largest relative error of 2E up to t (flip case, I = (3, 5, 9), h = 0.1)"
set xlabel "t"
set ylabel "max |2E(s) / 2E(0) - 1|, s <= t"
set logscale xy
set format y "10^{%L}"
set format x "10^{%L}"
set yrange [1e-16:10]
set grid
set key outside right top
colours = "#000000 #e41a1c #ff7f00 #377eb8 #4daf4a #984ea3 #a65628 #f781bf #66c2a5 #1b9e77 #e6ab02 #7570b3 #8dd3c7 #fb8072 #80b1d3 #b3de69 #bc80bd #ccebc5 #999999 #d95f02"
plot for [i=0:count-1] data."/energy.dat" index i using 1:2 with lines lw 1.8 lc rgb word(colours, i + 1) dt int(i % 4 + 1) title word(names, i + 1)
