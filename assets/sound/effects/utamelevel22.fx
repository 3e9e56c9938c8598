# The charge gauge filling: a short tick.
shape tone
peak -6
length 0.04
start 1200
end 1300
edge 0.3
high 5000
decay 0.03
